// A Yes/No question in a modal dialog, No being the default, answered as a promise of true for Yes.
"use strict";
(function (page) {
  const dialog = document.getElementById("question");
  const title = document.getElementById("question-title");
  const text = document.getElementById("question-text");
  const yes = document.getElementById("question-yes");
  const no = document.getElementById("question-no");

  page.askYesNo = function (questionText, questionTitle) {
    title.textContent = questionTitle;
    text.textContent = questionText;
    return new Promise((resolve) => {
      const finish = (answer) => {
        yes.removeEventListener("click", onYes);
        no.removeEventListener("click", onNo);
        dialog.removeEventListener("cancel", onNo);
        dialog.close();
        resolve(answer);
      };
      const onYes = () => finish(true);
      const onNo = (event) => {
        if (event) event.preventDefault();
        finish(false);
      };
      yes.addEventListener("click", onYes);
      no.addEventListener("click", onNo);
      // Escape answers No.
      dialog.addEventListener("cancel", onNo);
      dialog.showModal();
      no.focus();
    });
  };
})((window.PomvalePage = window.PomvalePage || {}));
