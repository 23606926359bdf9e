// The web page in a real Chromium: edits and downloads that match the command line byte for byte,
// refused files, keyboard use, a narrow window, and no request beyond the page's own files.
"use strict";
const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const web = require("./browser.js");

const out = web.settings.outputDir;
const fixtures = path.join(out, "fixtures");
const kRideIndex = 3;  // the list's fourth ride; its slot is not its index

function cli(...args) {
  return execFileSync(web.settings.cli, args, { encoding: "utf8" });
}

// The one line that the command line prints on refusing `file`.
function cliRefusal(file) {
  const run = spawnSync(web.settings.cli, ["info", file], { encoding: "utf8" });
  assert.equal(run.status, 1);
  return run.stderr.trim();
}

function makeFixtures() {
  fs.mkdirSync(fixtures, { recursive: true });
  const expansion = path.join(fixtures, "demo.SV4");
  execFileSync(web.settings.makeDemo, [expansion]);
  const image = path.join(fixtures, "demo.image");
  cli("decode", expansion, "-o", image);
  const base = path.join(fixtures, "base.SV4");
  cli("encode", image, "-o", base, "--variant", "base");

  // One file refused by its trailer, and one whose trailer is sound but whose map ends early.
  const bytes = fs.readFileSync(expansion);
  bytes[100] ^= 0x5a;
  const badTrailer = path.join(fixtures, "flipped.SV4");
  fs.writeFileSync(badTrailer, bytes);
  const shortImage = path.join(fixtures, "short.image");
  fs.writeFileSync(shortImage, fs.readFileSync(image).subarray(0, 4096));
  const shortMap = path.join(fixtures, "short-map.SV4");
  cli("encode", shortImage, "-o", shortMap, "--variant", "expansion");

  // Larger than any save: refused by its size before anything is read (a sparse file).
  const huge = path.join(fixtures, "huge.SV4");
  fs.writeFileSync(huge, "");
  fs.truncateSync(huge, 64 * 1024 * 1024 + 1);

  const rides = JSON.parse(cli("rides", expansion, "--json"));
  return { expansion, base, badTrailer, shortMap, huge, rideSlot: rides[kRideIndex].slot };
}

// Picks `file` in the file chooser that `act` opens, and waits until the page has opened it.
async function chooseFile(page, file, act) {
  const opens = await page.evaluate(() => Number(document.body.dataset.opens || 0));
  const chooser = page.waitForFileChooser();
  // One round trip, so the chooser is caught before `act` can open it.
  await page.evaluate(() => 0);
  await act();
  await (await chooser).accept([file]);
  await page.waitForFunction(
    (before) => Number(document.body.dataset.opens || 0) > before, {}, opens);
}

async function openFile(page, file) {
  await chooseFile(page, file, () => page.click("#open-button"));
}

async function text(page, selector) {
  return page.$eval(selector, (element) => element.textContent);
}

async function enabled(page, selector) {
  return page.$eval(selector, (element) => !element.disabled);
}

async function press(page, combination) {
  const keys = combination.split("+");
  for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
  await page.keyboard.press(keys[keys.length - 1]);
  for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
}

// Presses Tab until `selector` has the focus; fails when it cannot be reached that way.
async function tabTo(page, selector) {
  for (let presses = 0; presses < 60; ++presses) {
    if (await page.$eval(selector, (element) => element === document.activeElement)) return;
    await page.keyboard.press("Tab");
  }
  assert.fail(`${selector} cannot be reached with the Tab key`);
}

// Every request was for one of the page's own files (or the core's embedded data: URL).
function assertOwnRequestsOnly(opened) {
  const folder = opened.url.slice(0, opened.url.lastIndexOf("/") + 1);
  for (const url of opened.seen.requests) {
    assert.ok(url.startsWith(folder) || url.startsWith("data:") || url.startsWith("blob:"),
              `the page requested ${url}`);
  }
}

async function assertCleanRun(opened) {
  assertOwnRequestsOnly(opened);
  assert.deepEqual(opened.seen.errors, []);
  assert.equal(await opened.page.evaluate(() => window.pomvaleViolations), undefined);
}

// The seven edits on the page, in the order of `kEditOptions`.
async function runEveryEdit(page) {
  for (const edit of [0, 1, 2, 3]) await page.click(`button[data-edit="${edit}"]`);
  await page.select("#source-fence", "1");
  await page.select("#dest-fence", "1");
  await page.click('button[data-edit="4"]');
  await page.$eval("#water-level", (input) => { input.value = "9"; });
  await page.click('button[data-edit="5"]');
  await page.select("#ride-list", String(kRideIndex));
  await page.click("#include-entrance");
  await page.click("#include-exit");
  await page.click('button[data-edit="6"]');
}

function editOptions(rideSlot) {
  return ["--roads", "--sphinx", "--mine-shaft", "--repair-vandalism", "--fences", "1:17",
          "--water", "9", "--bury", `${rideSlot},entrance,exit`];
}

async function download(opened, name) {
  const { page } = opened;
  await page.$eval("#save-name", (input) => { input.value = ""; });
  await page.type("#save-name", name);
  return web.captureDownload(opened, () => page.click("#download-button"));
}

describe("the web page", () => {
  let browser;
  let files;

  before(async () => {
    fs.mkdirSync(out, { recursive: true });
    files = makeFixtures();
    browser = await web.launchBrowser();
  });

  after(async () => {
    if (browser) await web.closeBrowser(browser);
  });

  const saves = [
    { title: "an expansion save", input: "expansion", name: "demo.SV4" },
    { title: "a base-game save", input: "base", name: "base.SV4" },
    { title: "a .TD4 name", input: "expansion", name: "DEMO.TD4" },
  ];
  for (const save of saves) {
    test(`every edit, undone and redone, downloads as the command line saves ${save.title}`,
         async () => {
      const opened = await web.openPage(browser);
      const { page } = opened;
      const input = files[save.input];
      await openFile(page, input);
      assert.equal(await text(page, "#message"), "");
      assert.equal(await text(page, "#file-name"), path.basename(input));
      assert.equal(await text(page, "#variant"),
                   save.input === "base" ? "base game" : "expansion pack");
      assert.equal(await page.title(), `Pomvale - ${path.parse(input).name}`);

      await runEveryEdit(page);
      assert.equal(await enabled(page, 'button[data-edit="1"]'), false, "one-shot stays off");
      assert.equal(await text(page, "#undo-button"), "Undo Make Underground");

      // Undo by button and by key, then redo by both keys.
      await page.click("#undo-button");
      await page.focus("#map");
      for (let step = 1; step < 7; ++step) await press(page, "Control+z");
      assert.equal(await enabled(page, "#undo-button"), false);
      assert.equal(await enabled(page, 'button[data-edit="1"]'), true, "undo gives it back");
      await page.click("#redo-button");
      for (let step = 1; step < 4; ++step) await press(page, "Control+y");
      for (let step = 4; step < 7; ++step) await press(page, "Control+Shift+Z");
      assert.equal(await enabled(page, "#redo-button"), false);
      assert.equal(await enabled(page, 'button[data-edit="1"]'), false, "redo takes it again");

      const saved = await download(opened, save.name);
      assert.equal(saved.name, save.name);
      const expected = path.join(out, `cli-${save.input}-${save.name}`);
      cli("edit", input, "-o", expected, ...editOptions(files.rideSlot));
      assert.ok(saved.bytes.equals(fs.readFileSync(expected)),
                "the download differs from the command line's save");
      if (save.name === "demo.SV4") {
        await page.screenshot({ path: path.join(out, "opened-park.png"), fullPage: true });
      }
      await assertCleanRun(opened);
      await page.close();
    });
  }

  test("a refused file gets the window's sentence and the loaded park stays", async () => {
    const opened = await web.openPage(browser);
    const { page } = opened;
    await openFile(page, files.expansion);
    await page.click('button[data-edit="0"]');
    const rides = await page.$$eval("#ride-list option", (options) => options.length);

    for (const damaged of [files.badTrailer, files.shortMap, files.huge]) {
      await chooseFile(page, damaged, async () => {
        await page.click("#open-button");
        await page.click("#question-yes");
      });
      assert.equal(await text(page, "#message"), cliRefusal(damaged));
      assert.equal(await text(page, "#file-name"), "demo.SV4");
      assert.equal(await page.$$eval("#ride-list option", (options) => options.length), rides);
      assert.equal(await enabled(page, "#undo-button"), true, "the edit is still there");
    }
    await page.screenshot({ path: path.join(out, "refused-file.png"), fullPage: true });

    // The edit survived: the park still downloads as the command line saves it after that edit.
    const saved = await download(opened, "demo.SV4");
    const expected = path.join(out, "cli-after-refusal.SV4");
    cli("edit", files.expansion, "-o", expected, "--roads");
    assert.ok(saved.bytes.equals(fs.readFileSync(expected)));
    await assertCleanRun(opened);
    await page.close();
  });

  test("unsaved edits are asked about before another file or closing", async () => {
    const opened = await web.openPage(browser);
    const { page } = opened;
    await openFile(page, files.expansion);
    await page.click('button[data-edit="1"]');

    await page.click("#open-button");
    await page.waitForSelector("#question[open]");
    assert.equal(await text(page, "#question-text"),
                 "There are unsaved edits. Do you want to abandon them and load a new file?");
    assert.equal(await page.evaluate(() => document.activeElement.id), "question-no");
    await page.keyboard.press("Enter");
    assert.equal(await page.$("#question[open]"), null);
    assert.equal(await enabled(page, "#undo-button"), true, "No keeps the edits");

    const asked = new Promise((resolve) => {
      page.once("dialog", async (dialog) => {
        resolve(dialog.type());
        await dialog.dismiss();
      });
    });
    await page.close({ runBeforeUnload: true });
    assert.equal(await asked, "beforeunload");
    await page.close();
  });

  test("one edit and a download by keyboard alone", async () => {
    const opened = await web.openPage(browser);
    const { page } = opened;
    await tabTo(page, "#open-button");
    await chooseFile(page, files.expansion, () => page.keyboard.press("Enter"));

    await tabTo(page, 'button[data-edit="2"]');
    await page.keyboard.press("Space");
    assert.equal(await text(page, "#undo-button"), "Undo Convert mine shaft to house");
    await tabTo(page, "#save-name");
    await press(page, "Control+a");
    await page.keyboard.type("keys.SV4");
    await tabTo(page, "#download-button");
    const saved = await web.captureDownload(opened, () => page.keyboard.press("Enter"));
    assert.equal(saved.name, "keys.SV4");
    const expected = path.join(out, "cli-keyboard.SV4");
    cli("edit", files.expansion, "-o", expected, "--mine-shaft");
    assert.ok(saved.bytes.equals(fs.readFileSync(expected)));

    // The map's tiles are reachable too: its cursor starts at the corner and the arrows move it.
    await tabTo(page, "#map");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowDown");
    assert.match(await text(page, "#hover-text"), /^Tile 0, 1:/);
    await assertCleanRun(opened);
    await page.close();
  });

  test("every control has a label, and the page fits a window 400 pixels wide", async () => {
    const opened = await web.openPage(browser, { width: 400 });
    const { page } = opened;
    await openFile(page, files.expansion);
    const unnamed = await page.$$eval("button, select, input, canvas[tabindex]", (elements) =>
      elements.filter((element) => {
        if (element.closest("dialog") && !element.closest("dialog").open) return false;
        const labelled = (element.labels && element.labels.length > 0) ||
          element.getAttribute("aria-label") || element.getAttribute("aria-labelledby") ||
          (element.tagName === "BUTTON" && element.textContent.trim());
        return !labelled;
      }).map((element) => element.id || element.outerHTML));
    assert.deepEqual(unnamed, []);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 400),
              "the page scrolls sideways at 400 pixels");
    assert.match(await text(page, "#privacy"), /stays on your computer/);

    // The water preview, pointed at with the mouse for its hover text.
    await page.focus("#water-level");
    await page.keyboard.press("ArrowUp");
    await page.hover("#map");
    assert.match(await text(page, "#hover-text"), /^Tile \d+, \d+:/);
    const map = await page.$("#map-section");
    await map.screenshot({ path: path.join(out, "map-with-preview.png") });
    await page.screenshot({ path: path.join(out, "narrow-window.png"), fullPage: true });
    await assertCleanRun(opened);
    await page.close();
  });

  test("a file dropped anywhere on the page opens, after the question when edits are unsaved",
       async () => {
    const opened = await web.openPage(browser);
    const { page } = opened;
    const drop = async (file, selector) => {
      const opens = await page.evaluate(() => Number(document.body.dataset.opens || 0));
      await page.evaluate((name, base64, target) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const transfer = new DataTransfer();
        transfer.items.add(new File([bytes], name));
        const at = document.querySelector(target);
        at.dispatchEvent(new DragEvent("dragover", { bubbles: true, dataTransfer: transfer }));
        at.dispatchEvent(new DragEvent("drop", { bubbles: true, dataTransfer: transfer }));
      }, path.basename(file), fs.readFileSync(file).toString("base64"), selector);
      return opens;
    };
    const opens = await drop(files.expansion, "#legend");
    await page.waitForFunction((n) => Number(document.body.dataset.opens) > n, {}, opens);
    assert.equal(await text(page, "#file-name"), "demo.SV4");

    await page.click('button[data-edit="3"]');
    const before = await drop(files.base, "#map");
    await page.waitForSelector("#question[open]");
    await page.click("#question-yes");
    await page.waitForFunction((n) => Number(document.body.dataset.opens) > n, {}, before);
    assert.equal(await text(page, "#file-name"), "base.SV4");
    assert.equal(await text(page, "#variant"), "base game");
    assert.equal(await enabled(page, 'button[data-edit="3"]'), true, "a new park, a fresh button");
    await assertCleanRun(opened);
    await page.close();
  });

  test("served on 127.0.0.1 the page works and asks for nothing but its own files", async () => {
    const { server, address } = await web.servePage();
    try {
      const opened = await web.openPage(browser, { address });
      await openFile(opened.page, files.expansion);
      assert.equal(await text(opened.page, "#file-name"), "demo.SV4");
      await assertCleanRun(opened);
      await opened.page.close();
    } finally {
      server.close();
    }
  });
});
