# Include walls between layers: each target sees its own headers and those of what it links.

# Gives TARGET an include folder of its own in the build tree that holds one link, named after
# the source folder of the calling CMakeLists.txt, to that folder. "<folder>/x.h" then resolves
# for TARGET and, through the link graph, for targets that link it, and for nothing else, so an
# include that points up the layers fails to compile instead of failing to link. A library
# shares the folder with those that link it; an executable keeps it to itself.
function(pomvale_wall target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/walls/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC RESULT failure)
  if(failure)
    message(FATAL_ERROR "Could not link ${root}/${folder} to ${CMAKE_CURRENT_SOURCE_DIR} "
                        "(${failure}); the include walls need symbolic links in the build tree.")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
