// The page's controls: open, the seven edits, undo and redo, the map and the download.
"use strict";
(function (page) {
  const $ = (id) => document.getElementById(id);
  const controls = {
    openButton: $("open-button"),
    openInput: $("open-input"),
    loading: $("loading"),
    message: $("message"),
    fileName: $("file-name"),
    variant: $("variant"),
    undo: $("undo-button"),
    redo: $("redo-button"),
    sourceFence: $("source-fence"),
    destFence: $("dest-fence"),
    waterLevel: $("water-level"),
    waterLevelLabel: $("water-level-label"),
    rideList: $("ride-list"),
    includeEntrance: $("include-entrance"),
    includeExit: $("include-exit"),
    saveName: $("save-name"),
    download: $("download-button"),
  };
  // Where each edit's button goes, in the order of the core's edit list.
  const kEditPlaces = ["one-shot-edits", "one-shot-edits", "one-shot-edits", "one-shot-edits",
                       "fence-edit", "water-edit", "ride-edit"];
  const kFenceEdit = 4;
  const kWaterEdit = 5;
  const kRideEdit = 6;

  let editor = null;
  let facts = null;
  let map = null;
  let state = null;
  const editButtons = [];
  // Set when the player agreed to lose unsaved edits just before the file picker opened.
  let abandonAgreed = false;

  function fillSelect(select, names) {
    select.replaceChildren(...names.map((name, index) => new Option(name, String(index))));
    select.selectedIndex = names.length > 0 ? 0 : -1;
  }

  function buildControls() {
    facts.edits.forEach((caption, index) => {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = caption;
      button.disabled = true;
      button.dataset.edit = String(index);
      button.addEventListener("click", () => runEdit(index));
      $(kEditPlaces[index]).appendChild(button);
      editButtons.push(button);
    });
    fillSelect(controls.sourceFence, facts.plainFences);
    fillSelect(controls.destFence, facts.gatedFences);
    controls.waterLevel.min = String(facts.lowestWaterLevel);
    controls.waterLevel.max = String(facts.highestWaterLevel);
    controls.waterLevelLabel.textContent =
      `Water level (${facts.lowestWaterLevel} to ${facts.highestWaterLevel})`;
  }

  // The water level as the control holds it, kept within the levels there are.
  function waterLevel() {
    const value = Math.round(Number(controls.waterLevel.value));
    if (!Number.isFinite(value)) return facts.lowestWaterLevel;
    return Math.min(Math.max(value, facts.lowestWaterLevel), facts.highestWaterLevel);
  }

  function showState() {
    state = editor.state();
    const loaded = state.editState !== 0;
    document.title = loaded ? state.caption : facts.title;
    controls.fileName.textContent = loaded ? state.fileName : "none open";
    controls.variant.textContent = loaded
      ? (state.variant === "expansion" ? "expansion pack" : "base game")
      : "–";
    editButtons.forEach((button, index) => { button.disabled = !state.editEnabled[index]; });
    controls.undo.disabled = !state.canUndo;
    controls.undo.textContent = state.undoCaption;
    controls.redo.disabled = !state.canRedo;
    controls.redo.textContent = state.redoCaption;
    controls.download.disabled = !state.saveEnabled;
  }

  function showRides() {
    fillSelect(controls.rideList, state.rides.map((ride) => ride.name));
  }

  function showMessage(text) {
    controls.message.textContent = text;
  }

  async function openFile(file) {
    if (!editor || !file) return;
    const agreed = abandonAgreed;
    abandonAgreed = false;
    if (state.editState === 2 && !agreed &&
        !(await page.askYesNo(facts.openQuestion, facts.questionTitle))) {
      return;
    }
    performance.mark("pomvale-file-handed");
    // A file far too large to be a save is refused by its size, without copying it in.
    const message = file.size > facts.largestSaveFileSize
      ? editor.openBySize(file.name, file.size)
      : editor.open(file.name, new Uint8Array(await file.arrayBuffer()));
    showMessage(message);
    if (!message) {
      controls.saveName.value = file.name;
      showState();
      showRides();
      map.showNewPark(controls.rideList.selectedIndex);
      performance.mark("pomvale-map-drawn");
      performance.measure("pomvale-open", "pomvale-file-handed", "pomvale-map-drawn");
    }
    // Counts finished opens, refused or not, for anyone waiting on one.
    document.body.dataset.opens = String(Number(document.body.dataset.opens || 0) + 1);
  }

  function runEdit(index) {
    const first = index === kFenceEdit ? controls.sourceFence.selectedIndex
      : index === kWaterEdit ? waterLevel()
      : index === kRideEdit ? controls.rideList.selectedIndex : 0;
    const second = index === kFenceEdit ? controls.destFence.selectedIndex : 0;
    editor.runEdit(index, first, second, controls.includeEntrance.checked,
                   controls.includeExit.checked);
    if (index === kWaterEdit) map.setPreview(-1);
    showState();
    map.draw();
  }

  function undo() {
    editor.undo();
    showState();
    map.draw();
  }

  function redo() {
    editor.redo();
    showState();
    map.draw();
  }

  function download() {
    const name = controls.saveName.value.trim();
    if (!name) {
      showMessage("Type a name for the file to download.");
      controls.saveName.focus();
      return;
    }
    const saved = editor.save(name);
    if (typeof saved === "string") {
      showMessage(saved);
      return;
    }
    showMessage("");
    showState();
    page.offerDownload(saved, name);
  }

  function wireControls() {
    controls.openButton.addEventListener("click", async () => {
      abandonAgreed = false;
      if (state.editState === 2) {
        if (!(await page.askYesNo(facts.openQuestion, facts.questionTitle))) return;
        abandonAgreed = true;
      }
      controls.openInput.click();
    });
    controls.openInput.addEventListener("cancel", () => { abandonAgreed = false; });
    controls.openInput.addEventListener("change", () => {
      const file = controls.openInput.files[0];
      controls.openInput.value = "";
      openFile(file);
    });

    document.addEventListener("dragover", (event) => {
      event.preventDefault();
      document.body.classList.add("dropping");
    });
    document.addEventListener("dragleave", (event) => {
      if (!event.relatedTarget) document.body.classList.remove("dropping");
    });
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      document.body.classList.remove("dropping");
      abandonAgreed = false;
      openFile(event.dataTransfer.files[0]);
    });

    controls.undo.addEventListener("click", undo);
    controls.redo.addEventListener("click", redo);
    document.addEventListener("keydown", (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
      // A text field keeps the keys for its own typing.
      if (event.target instanceof HTMLInputElement && event.target.type === "text") return;
      const key = event.key.toLowerCase();
      if (key === "z" && !event.shiftKey) {
        event.preventDefault();
        undo();
      } else if (key === "y" || (key === "z" && event.shiftKey)) {
        event.preventDefault();
        redo();
      }
    });

    controls.rideList.addEventListener("change", () => map.setRide(controls.rideList.selectedIndex));
    controls.waterLevel.addEventListener("input", () => {
      if (state.editState !== 0) map.setPreview(waterLevel());
    });
    controls.download.addEventListener("click", download);
    controls.saveName.addEventListener("keydown", (event) => {
      if (event.key === "Enter" && !controls.download.disabled) download();
    });

    window.addEventListener("beforeunload", (event) => {
      if (state && state.editState === 2) {
        event.preventDefault();
        event.returnValue = facts.closeQuestion;
      }
    });
  }

  async function start() {
    controls.loading.hidden = false;
    const core = await window.PomvaleCore();
    facts = core.facts();
    editor = new core.Editor();
    map = new page.ParkMap(editor, facts, $("map"), $("hover-text"), $("legend"));
    buildControls();
    wireControls();
    showState();
    controls.loading.hidden = true;
    document.body.dataset.ready = "true";
    setTimeout(() => { if (state.editState === 0) map.warmUp(); }, 0);
  }

  start().catch((error) => {
    controls.loading.hidden = true;
    showMessage(`The editor could not start in this browser: ${error}`);
  });
})((window.PomvalePage = window.PomvalePage || {}));
