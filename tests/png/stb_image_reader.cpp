// The one translation unit that holds stb's PNG reader, for the tests that read pictures back.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
