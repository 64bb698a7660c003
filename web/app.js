// The page: metafiles from the drop zone or the file chooser go to the worker; each comes back as
// its documents with their pictures and the lines the command-line program would print.
"use strict";

const $ = (id) => document.getElementById(id);
const filesInput = $("files");
const drop = $("drop");
const rangeInput = $("range");
const rangeError = $("range-error");
const results = $("results");
const status = $("status");
const downloadAll = $("download-all");
const clearButton = $("clear");

const worker = new Worker("worker.js");
const jobs = new Map();  // id -> the file's card and documents
let nextId = 1;
let rangeModule = null;  // a module of the page's own, for checking the range while the worker works

// ---- the range, checked as the command line checks it

function rangeText() {
  return rangeInput.value.trim();
}

function withModuleString(m, text, use) {
  const size = m.lengthBytesUTF8(text) + 1;
  const pointer = m._malloc(size);
  m.stringToUTF8(text, pointer, size);
  try {
    return use(pointer);
  } finally {
    m._free(pointer);
  }
}

// The range the program takes when it is given none.
function defaultRange() {
  return rangeModule ? rangeModule.UTF8ToString(rangeModule._web_default_range()) : rangeInput.defaultValue;
}

// True when the field holds a range the program takes; an empty field means the default range.
function checkRange() {
  const text = rangeText();
  const valid = !rangeModule || text === "" || withModuleString(rangeModule, text, (p) => rangeModule._web_range_valid(p) === 1);
  rangeInput.setAttribute("aria-invalid", valid ? "false" : "true");
  rangeError.hidden = valid;
  rangeError.textContent = valid ? "" : "Invalid range: " + text;
  return valid;
}

rangeInput.addEventListener("input", checkRange);

// ---- files in

function addFiles(fileList) {
  const files = Array.from(fileList);
  if (files.length === 0) return;
  const range = rangeText();
  for (const file of files) {
    const id = nextId++;
    const job = { id, file, range, card: makeFileCard(file, range), documents: [] };
    // A file of the same name converted again takes the place of its earlier card.
    for (const [otherId, other] of jobs) {
      if (other.file.name === file.name && other.done) {
        releasePreviews(other);
        other.card.root.replaceWith(job.card.root);
        jobs.delete(otherId);
        break;
      }
    }
    if (!job.card.root.isConnected) results.append(job.card.root);
    jobs.set(id, job);
    worker.postMessage({ type: "convert", id, file, range });
  }
  updateStatus();
}

filesInput.addEventListener("change", () => {
  addFiles(filesInput.files);
  filesInput.value = "";  // the same file chosen again converts again
});

for (const type of ["dragenter", "dragover"]) {
  drop.addEventListener(type, (event) => {
    event.preventDefault();
    drop.classList.add("over");
  });
}
for (const type of ["dragleave", "drop"]) {
  drop.addEventListener(type, () => drop.classList.remove("over"));
}
drop.addEventListener("drop", (event) => {
  event.preventDefault();
  addFiles(event.dataTransfer.files);
});
// A file dropped beside the zone is not opened by the browser in place of the page.
window.addEventListener("dragover", (event) => event.preventDefault());
window.addEventListener("drop", (event) => event.preventDefault());

// ---- cards

function makeFileCard(file, range) {
  const root = $("file-card").content.firstElementChild.cloneNode(true);
  const card = {
    root,
    name: root.querySelector(".file-name"),
    state: root.querySelector(".file-state"),
    progress: root.querySelector(".file-progress"),
    lines: root.querySelector(".file-lines"),
    pictures: root.querySelector(".pictures"),
  };
  card.name.textContent = file.name;
  root.querySelector(".file-range").textContent = "graph in " + (range || defaultRange());
  card.state.textContent = "waiting";
  card.progress.setAttribute("aria-label", "Converting " + file.name);
  card.lines.hidden = true;
  return card;
}

function showLines(card, lines) {
  card.lines.replaceChildren();
  for (const line of lines.split("\n")) {
    if (line === "") continue;
    const span = document.createElement("span");
    span.className = line.startsWith("2 ") ? "stderr" : "stdout";
    span.textContent = line.slice(2) + "\n";
    card.lines.append(span);
  }
  card.lines.hidden = card.lines.childElementCount === 0;
}

function plural(n, one, many) {
  return n + " " + (n === 1 ? one : many);
}

function showPicture(img, svg) {
  if (img.dataset.url) URL.revokeObjectURL(img.dataset.url);
  const url = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
  img.dataset.url = url;
  img.src = url;
}

function makePictureCard(job, doc, index) {
  const root = $("picture-card").content.firstElementChild.cloneNode(true);
  root.querySelector(".document-name").textContent = doc.name;
  root.querySelector(".counts").textContent = plural(doc.shapes, "shape", "shapes") + ", " + plural(doc.texts, "text", "texts");
  const preview = root.querySelector(".preview");
  const label = "Picture " + (index + 1) + " of " + job.file.name + ": " + doc.name;
  const img = document.createElement("img");
  img.alt = label;
  img.decoding = "async";
  if (doc.svg) {
    showPicture(img, doc.svg);
    preview.append(img);
  } else {
    // Too large to draw at once: drawn when asked for.
    const ask = document.createElement("button");
    ask.type = "button";
    ask.className = "show-picture";
    ask.textContent = "Show picture (" + formatSize(doc.bytes.length) + ")";
    ask.addEventListener("click", () => {
      ask.disabled = true;
      ask.textContent = "Drawing…";
      doc.onRendered = (svg) => {
        showPicture(img, svg);
        ask.replaceWith(img);
      };
      doc.onFailed = (reason) => {
        ask.disabled = false;
        ask.textContent = "Show picture (" + formatSize(doc.bytes.length) + ")";
        ask.title = "The picture could not be drawn: " + reason;
      };
      worker.postMessage({ type: "render", id: job.id, index, bytes: doc.bytes.slice() });
    });
    preview.append(ask);
  }
  const button = root.querySelector(".download");
  button.setAttribute("aria-label", "Download " + doc.name);
  button.addEventListener("click", () => save(new Blob([doc.bytes], { type: "application/octet-stream" }), doc.name));
  return root;
}

function releasePreviews(job) {
  for (const img of job.card.root.querySelectorAll("img[data-url]")) URL.revokeObjectURL(img.dataset.url);
}

function formatSize(bytes) {
  if (bytes < 1024) return bytes + " bytes";
  if (bytes < 1024 * 1024) return (bytes / 1024).toFixed(0) + " KB";
  return (bytes / (1024 * 1024)).toFixed(1) + " MB";
}

// ---- results from the worker

worker.onmessage = (event) => {
  const message = event.data;
  const job = jobs.get(message.id);
  if (!job) return;
  const card = job.card;
  if (message.type === "progress") {
    card.state.textContent = "converting";
    card.progress.value = message.total > 0 ? Math.floor((1000 * message.done) / message.total) : 1000;
  } else if (message.type === "converted") {
    job.done = true;
    job.code = message.code;
    job.documents = message.documents;
    card.progress.hidden = true;
    card.state.textContent = message.code === 0 ? plural(job.documents.length, "picture", "pictures") :
      job.documents.length > 0 ? "damaged: " + plural(job.documents.length, "picture", "pictures") : "not converted";
    card.root.classList.toggle("failed", message.code !== 0);
    card.root.dataset.exitCode = String(message.code);
    showLines(card, message.lines);
    card.pictures.replaceChildren(...job.documents.map((doc, i) => makePictureCard(job, doc, i)));
    updateStatus();
  } else if (message.type === "rendered") {
    const doc = job.documents[message.index];
    if (doc && doc.onRendered) doc.onRendered(message.svg);
  } else if (message.type === "failed" && message.of === "render") {
    const doc = job.documents[message.index];
    if (doc && doc.onFailed) doc.onFailed(message.reason);
  } else if (message.type === "failed") {
    job.done = true;
    job.code = -1;
    card.progress.hidden = true;
    card.state.textContent = "not converted";
    card.root.classList.add("failed");
    showLines(card, "2 " + job.file.name + ": " + message.reason);
    updateStatus();
  }
};

worker.onerror = (event) => {
  status.textContent = "The converter could not start: " + (event.message || "unknown error");
};

// ---- downloads

function save(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function allDocuments() {
  const files = {};
  for (const job of jobs.values()) for (const doc of job.documents) files[doc.name] = doc.bytes;
  return files;
}

downloadAll.addEventListener("click", () => {
  const files = allDocuments();
  downloadAll.disabled = true;
  status.textContent = "Packing " + plural(Object.keys(files).length, "document", "documents") + "…";
  // Packed off the page's thread; the documents stay the page's (fflate copies what it sends away).
  fflate.zip(files, { level: 6, consume: false }, (error, zipped) => {
    updateStatus();
    if (error) {
      status.textContent = "The zip could not be made: " + error.message;
      return;
    }
    save(new Blob([zipped], { type: "application/zip" }), "drawport-documents.zip");
  });
});

clearButton.addEventListener("click", () => {
  for (const [id, job] of jobs) {
    if (!job.done) continue;
    releasePreviews(job);
    job.card.root.remove();
    jobs.delete(id);
  }
  updateStatus();
  filesInput.focus();
});

function updateStatus() {
  let waiting = 0;
  let pictures = 0;
  let failed = 0;
  for (const job of jobs.values()) {
    if (!job.done) waiting++;
    else if (job.code !== 0) failed++;
    pictures += job.documents.length;
  }
  downloadAll.disabled = pictures === 0;
  clearButton.disabled = jobs.size === waiting;
  const parts = [];
  if (jobs.size === 0) parts.push("No metafiles yet.");
  else parts.push(plural(jobs.size, "file", "files") + ", " + plural(pictures, "document", "documents") + ".");
  if (failed > 0) parts.push(plural(failed, "file", "files") + " with messages.");
  if (waiting > 0) parts.push(waiting + " converting…");
  status.textContent = parts.join(" ");
  document.body.dataset.busy = waiting > 0 ? "true" : "false";
}

createDrawport().then((m) => {
  rangeModule = m;
  checkRange();
  updateStatus();
  document.body.dataset.ready = "true";
}, (error) => {
  status.textContent = "The converter could not be loaded: " + error;
});
