// Test helpers: the system's Chromium driven headless, the page opened from its folder, and what
// the page requested and downloaded.
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const kRoot = path.resolve(__dirname, "..", "..");

// Folders and programs, from the environment that the test stage sets, or the build's defaults.
const settings = {
  pageDir: process.env.POMVALE_WEB_DIR || path.join(kRoot, "build", "web"),
  outputDir: process.env.POMVALE_WEB_TEST_DIR || path.join(kRoot, "build", "web-tests"),
  cli: process.env.POMVALE_CLI || path.join(kRoot, "build", "normal", "src", "cli", "pomvale-cli"),
  makeDemo: process.env.POMVALE_MAKE_DEMO ||
    path.join(kRoot, "build", "normal", "tests", "support", "pomvale-make-demo"),
};

function findChromium() {
  if (process.env.POMVALE_CHROMIUM) return process.env.POMVALE_CHROMIUM;
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // Not in this folder.
      }
    }
  }
  throw new Error("No Chromium found: put chromium on PATH or name it in POMVALE_CHROMIUM.");
}

async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pomvale-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    ignoreDefaultArgs: ["--enable-automation"],
    defaultViewport: { width: 1280, height: 900 },
  });
  profiles.set(browser, profile);
  return browser;
}

const profiles = new WeakMap();

// Closes the browser, then removes its profile (Chromium may still be writing it until then).
async function closeBrowser(browser) {
  await browser.close();
  fs.rmSync(profiles.get(browser), { recursive: true, force: true, maxRetries: 5 });
}

// Serves the page's folder on 127.0.0.1 at a free port; resolves to the server and its address.
function servePage() {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, "http://127.0.0.1").pathname) || "index.html";
    const file = path.join(settings.pageDir, name);
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "text/plain" });
      response.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ server, address: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

// Opens the page at `address` (the file itself when none is given) and keeps, on the returned
// object, every request the page made and every security-policy violation it met.
async function openPage(browser, { address, width } = {}) {
  const page = await browser.newPage();
  if (width) await page.setViewport({ width, height: 900 });
  const seen = { requests: [], violations: [], errors: [] };
  page.on("request", (request) => seen.requests.push(request.url()));
  page.on("pageerror", (error) => seen.errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") seen.errors.push(message.text());
  });
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("securitypolicyviolation", (event) => {
      (window.pomvaleViolations = window.pomvaleViolations || []).push(
        `${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  const url = address || `file://${path.join(settings.pageDir, "index.html")}`;
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "pomvale-downloads-"));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", {
    behavior: "allow",
    downloadPath: downloads,
    eventsEnabled: true,
  });
  return { page, seen, session, downloads, url };
}

// Runs `start` (which makes the page download) and resolves to the downloaded file's name and
// bytes.
async function captureDownload(opened, start) {
  const done = new Promise((resolve, reject) => {
    let name = null;
    const onBegin = (event) => { name = event.suggestedFilename; };
    const onProgress = (event) => {
      if (event.state === "completed") {
        opened.session.off("Browser.downloadWillBegin", onBegin);
        opened.session.off("Browser.downloadProgress", onProgress);
        resolve({ name, file: event.filePath || path.join(opened.downloads, name) });
      } else if (event.state === "canceled") {
        reject(new Error("The download was cancelled."));
      }
    };
    opened.session.on("Browser.downloadWillBegin", onBegin);
    opened.session.on("Browser.downloadProgress", onProgress);
  });
  await start();
  const { name, file } = await done;
  return { name, bytes: fs.readFileSync(file) };
}

module.exports = { settings, launchBrowser, closeBrowser, servePage, openPage, captureDownload };
