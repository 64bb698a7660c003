// The page in a real browser: Debian's chromium, driven by puppeteer-core, loads web/ from a
// local server and converts metafiles given through its file chooser. Every document it offers
// must be the native program's document of the same file, byte for byte.
//
// Environment: DRAWPORT_EXE (the native program, default build/drawport), CHROMIUM (default
// /usr/bin/chromium), DRAWPORT_SCREENSHOT (a PNG to write of the page showing three pictures).
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { unzipSync } from "fflate";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const webDir = path.join(root, "web");
const corpusDir = path.join(root, "tests/corpus");
const drawport = process.env.DRAWPORT_EXE || path.join(root, "build/drawport");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "drawport-web-"));
let server;
let browser;
let page;
let downloads;  // the browser's CDP session that reports downloads
const problems = [];  // console errors and uncaught exceptions of the page

function corpusFiles(dir = corpusDir) {
  const out = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) out.push(...corpusFiles(full));
    else if (/\.cgm$/i.test(entry.name)) out.push(full);
  }
  return out;
}

function freshDir(name) {
  const dir = path.join(scratch, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

// The native program's documents of `files`, each converted on its own as `drawport -f NAME [RANGE]`:
// a map from document name to its bytes, and the lines each run printed.
function nativeDocuments(files, range) {
  const dir = freshDir("native");
  const lines = {};
  for (const file of files) {
    const name = path.basename(file);
    fs.copyFileSync(file, path.join(dir, name));
    const args = ["-f", name];
    if (range) args.push(range);
    const run = spawnSync(drawport, args, { cwd: dir, encoding: "utf8" });
    lines[name] = { stdout: run.stdout, stderr: run.stderr, status: run.status };
    fs.rmSync(path.join(dir, name));
  }
  const documents = {};
  for (const name of fs.readdirSync(dir)) documents[name] = fs.readFileSync(path.join(dir, name));
  return { documents, lines };
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// `python3 -m http.server` in web/, as a user would serve the page, on the loopback address only.
async function startServer() {
  const port = await freePort();
  const child = spawn("python3", ["-m", "http.server", "--bind", "127.0.0.1", String(port)], {
    cwd: webDir,
    stdio: "ignore",
  });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    try {
      if ((await fetch(url)).ok) return { child, url };
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  child.kill();
  throw new Error("the page's server did not start");
}

async function openPage() {
  await page.goto(server.url, { waitUntil: "load" });
  await page.waitForSelector("body[data-ready='true']");
}

async function chooseFiles(files) {
  const before = await page.$$eval(".file", (cards) => cards.length);
  const input = await page.$("#files");
  await input.uploadFile(...files);
  await page.waitForFunction(
    (n) => document.querySelectorAll(".file").length === n && document.body.dataset.busy === "false",
    { timeout: 120000 },
    before + files.length,
  );
}

// What the page saves when each of `clicks` runs, one download after the other, in a fresh
// directory: a map from file name to bytes.
async function downloadsOf(name, clicks) {
  const dir = freshDir(name);
  await downloads.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir, eventsEnabled: true });
  let index = 0;
  for (const click of clicks) {
    index++;
    const done = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`download ${index} of ${clicks.length} did not complete`)), 60000);
      const onProgress = (event) => {
        if (event.state === "inProgress") return;
        clearTimeout(timer);
        downloads.off("Browser.downloadProgress", onProgress);
        if (event.state === "completed") resolve();
        else reject(new Error("a download was canceled"));
      };
      downloads.on("Browser.downloadProgress", onProgress);
    });
    await click();
    await done;
  }
  const files = {};
  for (const file of fs.readdirSync(dir)) files[file] = fs.readFileSync(path.join(dir, file));
  return files;
}

// Clicks on each of the elements that `selector` finds.
async function clicksOn(selector) {
  return (await page.$$(selector)).map((element) => () => element.click());
}

function assertSameDocuments(actual, expected) {
  assert.deepEqual(Object.keys(actual).sort(), Object.keys(expected).sort());
  for (const name of Object.keys(expected)) {
    assert.ok(Buffer.compare(Buffer.from(actual[name]), expected[name]) === 0, `${name} differs from the native document`);
  }
}

// A single picture of `size` bytes or a little more: POLYLINEs of 8000 points, each in one
// long-form element, between the elements that open and close a metafile.
function writeLargeMetafile(file, size) {
  const points = 8000;
  const element = Buffer.alloc(4 + 4 * points);
  element.writeUInt16BE((4 << 12) | (1 << 5) | 31, 0);
  element.writeUInt16BE(4 * points, 2);
  const count = Math.ceil(size / element.length);
  const fd = fs.openSync(file, "w");
  // BEGIN METAFILE, BEGIN PICTURE (empty names, padded), BEGIN PICTURE BODY.
  fs.writeSync(fd, Buffer.from([0x00, 0x21, 0x00, 0x00, 0x00, 0x61, 0x00, 0x00, 0x00, 0x80]));
  let seed = 12345;
  for (let e = 0; e < count; e++) {
    for (let i = 0; i < points; i++) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      element.writeUInt16BE((i * 4) & 0x7fff, 4 + 4 * i);
      element.writeUInt16BE((seed >>> 17) & 0x7fff, 6 + 4 * i);
    }
    fs.writeSync(fd, element);
  }
  // END PICTURE, END METAFILE.
  fs.writeSync(fd, Buffer.from([0x00, 0xa0, 0x00, 0x40]));
  fs.closeSync(fd);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, "drawport.wasm")), "web/drawport.wasm is missing: run web/build.sh");
  assert.ok(fs.existsSync(drawport), `the native program ${drawport} is missing`);
  server = await startServer();
  // A profile of the run's own that lets the page save many files, one click each, as a user
  // lets a site do at the browser's first question.
  const profile = freshDir("profile");
  fs.mkdirSync(path.join(profile, "Default"));
  fs.writeFileSync(path.join(profile, "Default/Preferences"),
    JSON.stringify({ profile: { default_content_setting_values: { automatic_downloads: 1 } } }));
  browser = await puppeteer.launch({
    executablePath: chromium,
    userDataDir: profile,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
  });
  downloads = await browser.target().createCDPSession();
  page = await browser.newPage();
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warn") problems.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  await page.setViewport({ width: 1280, height: 900 });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.child.kill();
  fs.rmSync(scratch, { recursive: true, force: true });
});

describe("the page", () => {
  test("shows one picture for each document of the corpus, and each download is the native document", async () => {
    const files = corpusFiles();
    const native = nativeDocuments(files);
    await openPage();
    await chooseFiles(files);
    const expected = Object.keys(native.documents).length;
    assert.equal(await page.$$eval(".picture img", (imgs) => imgs.length), expected);
    const names = await page.$$eval(".document-name", (spans) => spans.map((s) => s.textContent));
    assert.deepEqual([...names].sort(), Object.keys(native.documents).sort());
    // Every preview was drawn: an image the browser could decode.
    assert.ok(await page.$$eval(".picture img", (imgs) => Promise.all(imgs.map((i) => i.decode().then(() => i.naturalWidth > 0))).then((ok) => ok.every(Boolean))));

    // Headless chromium holds back a page's downloads after its tenth, whatever the profile allows
    // (a user is asked instead): ten of them one by one, then every one in the zip.
    const buttons = (await clicksOn(".picture .download")).slice(0, 10);
    const first = names.slice(0, 10);
    const got = await downloadsOf("each", buttons);
    assertSameDocuments(got, Object.fromEntries(first.map((n) => [n, native.documents[n]])));

    // The same documents once more, packed into one zip.
    await page.reload();
    await page.waitForSelector("body[data-ready='true']");
    await chooseFiles(files);
    const zip = await downloadsOf("zip", await clicksOn("#download-all"));
    assert.deepEqual(Object.keys(zip), ["drawport-documents.zip"]);
    assertSameDocuments(unzipSync(new Uint8Array(zip["drawport-documents.zip"])), native.documents);
  });

  test("shows three pictures of a file with three metafiles, with the program's progress lines", async () => {
    const file = path.join(corpusDir, "gnuplot-3pictures.cgm");
    const native = nativeDocuments([file]);
    await openPage();
    await chooseFiles([file]);
    const card = await page.$eval(".file", (c) => ({
      pictures: c.querySelectorAll(".picture img").length,
      lines: c.querySelector(".file-lines").textContent,
      counts: [...c.querySelectorAll(".counts")].map((s) => s.textContent),
    }));
    assert.equal(card.pictures, 3);
    assert.equal(card.lines, native.lines["gnuplot-3pictures.cgm"].stdout);
    assert.match(card.counts[0], /^\d+ shapes, \d+ texts$/);
    if (process.env.DRAWPORT_SCREENSHOT) await page.screenshot({ path: process.env.DRAWPORT_SCREENSHOT, fullPage: true });
  });

  test("takes metafiles dropped on its drop zone", async () => {
    const file = path.join(corpusDir, "gnuplot-histogram.cgm");
    await openPage();
    await page.$eval("#drop", (zone, name, base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const data = new DataTransfer();
      data.items.add(new File([bytes], name));
      zone.dispatchEvent(new DragEvent("dragover", { dataTransfer: data, bubbles: true, cancelable: true }));
      zone.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
    }, path.basename(file), fs.readFileSync(file).toString("base64"));
    await page.waitForFunction(() => document.querySelector(".file") && document.body.dataset.busy === "false");
    const got = await downloadsOf("dropped", await clicksOn(".picture .download"));
    assertSameDocuments(got, nativeDocuments([file]).documents);
  });

  test("reports a cut file, keeps its document, and converts nothing of a file that is no metafile", async () => {
    const whole = fs.readFileSync(path.join(corpusDir, "gnuplot-fills.cgm"));
    const dir = freshDir("damaged");
    const cut = path.join(dir, "cut.cgm");
    fs.writeFileSync(cut, whole.subarray(0, Math.floor(whole.length / 2)));
    const text = path.join(dir, "notes.cgm");
    fs.writeFileSync(text, "not a metafile\n");
    const document = path.join(dir, "graph.fmt");
    fs.writeFileSync(document, whole);
    const native = nativeDocuments([cut, text, document]);
    await openPage();
    await chooseFiles([cut, text, document]);

    const cards = await page.$$eval(".file", (all) => all.map((c) => ({
      name: c.querySelector(".file-name").textContent,
      code: c.dataset.exitCode,
      errors: [...c.querySelectorAll(".stderr")].map((s) => s.textContent).join(""),
      pictures: c.querySelectorAll(".picture").length,
    })));
    assert.deepEqual(cards.map((c) => [c.name, c.code, c.pictures]), [["cut.cgm", "2", 1], ["notes.cgm", "2", 0], ["graph.fmt", "2", 0]]);
    for (const c of cards) assert.equal(c.errors, native.lines[c.name].stderr);
    assert.equal(cards[0].errors, "drawport: Invalid metafile: cut.cgm\n");
    const got = await downloadsOf("cut", await clicksOn(".picture .download"));
    assertSameDocuments(got, native.documents);
  });

  test("takes the range the program takes, and places the graph there", async () => {
    await openPage();
    const field = await page.$("#range");
    const verdict = async (text) => {
      await field.click({ clickCount: 3 });
      await field.type(text);
      return page.$eval("#range", (f) => ({ invalid: f.getAttribute("aria-invalid"), error: document.getElementById("range-error").textContent }));
    };
    for (const [text, invalid] of [["A0..B2", "true"], ["IW1..IW2", "true"], ["A1..A8193", "true"], ["B3", "true"],
      ["IV8192..IV8192", "false"], ["c5..c5", "false"], ["B3..C5", "false"]]) {
      const got = await verdict(text);
      assert.equal(got.invalid, invalid, text);
      assert.equal(got.error, invalid === "true" ? `Invalid range: ${text}` : "", text);
    }
    const file = path.join(corpusDir, "gnuplot-points.cgm");
    await chooseFiles([file]);
    const got = await downloadsOf("range", await clicksOn(".picture .download"));
    assertSameDocuments(got, nativeDocuments([file], "B3..C5").documents);
  });

  test("converts a 100 MB picture while the page stays responsive", async () => {
    const file = path.join(freshDir("large"), "large.cgm");
    writeLargeMetafile(file, 100 * 1024 * 1024);
    await openPage();
    // The longest time the page's own thread was away, and the progress values it showed.
    await page.evaluate(() => {
      window.watch = { longest: 0, progress: new Set() };
      let last = performance.now();
      window.watch.timer = setInterval(() => {
        const now = performance.now();
        window.watch.longest = Math.max(window.watch.longest, now - last);
        last = now;
        const bar = document.querySelector(".file-progress");
        if (bar && !bar.hidden) window.watch.progress.add(bar.value);
      }, 20);
    });
    const input = await page.$("#files");
    await input.uploadFile(file);
    await page.waitForFunction(() => document.querySelector(".file-state")?.textContent === "converting", { timeout: 60000 });
    // The range field answers while the worker converts.
    await page.click("#range", { clickCount: 3 });
    await page.type("#range", "A0..B1");
    assert.equal(await page.$eval("#range", (f) => f.getAttribute("aria-invalid")), "true");
    assert.equal(await page.$eval(".file-state", (s) => s.textContent), "converting");
    await page.waitForFunction(() => document.body.dataset.busy === "false", { timeout: 240000 });
    const watch = await page.evaluate(() => {
      clearInterval(window.watch.timer);
      return { longest: window.watch.longest, progress: [...window.watch.progress] };
    });
    assert.ok(watch.longest < 500, `the page was blocked for ${Math.round(watch.longest)} ms`);
    assert.ok(watch.progress.some((v) => v > 0 && v < 1000), `progress shown: ${watch.progress.join(" ")}`);
    const card = await page.$eval(".file", (c) => ({ code: c.dataset.exitCode, pictures: c.querySelectorAll(".picture").length }));
    assert.deepEqual(card, { code: "0", pictures: 1 });

    const native = nativeDocuments([file]);
    const got = await downloadsOf("large", await clicksOn(".picture .download"));
    assertSameDocuments(got, native.documents);
  });

  test("draws the picture of a document beyond the preview limit when asked", async () => {
    const file = path.join(freshDir("beyond"), "beyond.cgm");
    writeLargeMetafile(file, 9 * 1024 * 1024);
    await openPage();
    await chooseFiles([file]);
    assert.equal(await page.$$eval(".picture img", (imgs) => imgs.length), 0);
    await page.click(".show-picture");
    await page.waitForSelector(".picture img", { timeout: 60000 });
    assert.ok(await page.$eval(".picture img", (img) => img.decode().then(() => img.naturalWidth > 0)));
  });

  test("logged no error", () => {
    assert.deepEqual(problems, []);
  });
});
