// Measures the page in headless Chromium: the time from a save handed to the page to its map
// drawn, for the demo park, and the bytes of everything the page loads.
//   node web/bench/open_time.js SAVE [RUNS]   (RUNS opens in one page, after 7 fresh pages)
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const web = require("../tests/browser.js");

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function main() {
  const [save, runsText] = process.argv.slice(2);
  if (!save) {
    console.error("usage: node web/bench/open_time.js SAVE [RUNS]");
    process.exit(2);
  }
  const runs = Number(runsText || 21);
  const freshPages = 7;
  const browser = await web.launchBrowser();
  try {
    const opened = await web.openPage(browser);
    const { page } = opened;

    const files = opened.seen.requests.filter((url) => url.startsWith("file:"));
    let total = 0;
    for (const url of files) {
      const size = fs.statSync(new URL(url)).size;
      total += size;
      console.log(`${String(size).padStart(9)} bytes  ${path.basename(new URL(url).pathname)}`);
    }
    console.log(`${String(total).padStart(9)} bytes  in all (${(total / 1024).toFixed(1)} KiB)`);

    // The first open of a freshly loaded page, then further opens in the same page.
    const openOnce = async (into) => {
      await into.evaluate(() => performance.clearMeasures("pomvale-open"));
      await (await into.$("#open-input")).uploadFile(save);
      await into.waitForFunction(() => performance.getEntriesByName("pomvale-open").length > 0);
      return into.evaluate(() => performance.getEntriesByName("pomvale-open")[0].duration);
    };
    const firsts = [await openOnce(page)];
    for (let run = 1; run < freshPages; ++run) {
      const fresh = await web.openPage(browser);
      firsts.push(await openOnce(fresh.page));
      await fresh.page.close();
    }
    const later = [];
    for (let run = 0; run < runs; ++run) later.push(await openOnce(page));
    const report = (what, times) => console.log(
      `${what}: median ${median(times).toFixed(1)} ms, min ${Math.min(...times).toFixed(1)} ms, ` +
      `max ${Math.max(...times).toFixed(1)} ms (${times.length} runs)`);
    report("open to map drawn, first open of a fresh page", firsts);
    report("open to map drawn, later opens in the same page", later);
    console.log(`load: ${os.loadavg().map((load) => load.toFixed(2)).join(" ")}`);
  } finally {
    await web.closeBrowser(browser);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
