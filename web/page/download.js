// Hands bytes to the browser as a download under a chosen name, without any request.
"use strict";
(function (page) {
  page.offerDownload = function (bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // Kept a while, since the browser may read it only after the click has been handled.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  };
})((window.PomvalePage = window.PomvalePage || {}));
