// Converts the page's metafiles away from its thread, one at a time, so that a large file leaves
// the page free. Messages in: {type: "convert", id, file, range} and {type: "render", id, index,
// bytes}. Messages out: {type: "progress", id, done, total} (parts of the file read),
// {type: "converted", id, code, lines, documents}, {type: "rendered", id, index, svg}, or
// {type: "failed", id, of: "convert" or "render", index, reason}.
"use strict";
importScripts("drawport.js");

let current = 0;  // the job whose progress the module reports
let module = null;

function load() {
  if (!module) {
    module = createDrawport({
      onProgress: (done, total) => postMessage({ type: "progress", id: current, done, total }),
    });
  }
  return module;
}

// A string in the module's memory; the caller frees it.
function stringIn(m, text) {
  const size = m.lengthBytesUTF8(text) + 1;
  const pointer = m._malloc(size);
  if (pointer) m.stringToUTF8(text, pointer, size);
  return pointer;
}

// Bytes in the module's memory; the caller frees them. 0 when the memory cannot grow so far.
function bytesIn(m, bytes) {
  const pointer = m._malloc(Math.max(bytes.length, 1));
  if (pointer) m.HEAPU8.set(bytes, pointer);
  return pointer;
}

function documents(m) {
  const out = [];
  for (let i = 0, n = m._web_document_count(); i < n; i++) {
    const start = m._web_document_bytes(i);
    out.push({
      name: m.UTF8ToString(m._web_document_name(i)),
      bytes: m.HEAPU8.slice(start, start + m._web_document_size(i)),
      svg: m.UTF8ToString(m._web_document_svg(i)),
      shapes: m._web_document_shapes(i),
      texts: m._web_document_texts(i),
    });
  }
  return out;
}

async function convert({ id, file, range }) {
  const m = await load();
  const bytes = new Uint8Array(await file.arrayBuffer());
  current = id;
  const data = bytesIn(m, bytes);
  const name = stringIn(m, file.name);
  const cells = stringIn(m, range);
  try {
    if (!data || !name || !cells) throw new Error("not enough memory for a file of " + bytes.length + " bytes");
    const code = m._web_convert(data, bytes.length, name, cells);
    const lines = m.UTF8ToString(m._web_lines());
    const docs = documents(m);
    m._web_release();
    postMessage({ type: "converted", id, code, lines, documents: docs }, docs.map((d) => d.bytes.buffer));
  } finally {
    if (data) m._free(data);
    if (name) m._free(name);
    if (cells) m._free(cells);
  }
}

async function render({ id, index, bytes }) {
  const m = await load();
  const data = bytesIn(m, bytes);
  try {
    if (!data) throw new Error("not enough memory for a document of " + bytes.length + " bytes");
    const svg = m.UTF8ToString(m._web_render(data, bytes.length));
    m._web_release_render();
    postMessage({ type: "rendered", id, index, svg });
  } finally {
    if (data) m._free(data);
  }
}

// One job after the other: the module holds one conversion at a time.
let queue = Promise.resolve();
self.onmessage = (event) => {
  const job = event.data;
  queue = queue.then(() => (job.type === "render" ? render(job) : convert(job))).catch((error) => {
    // A module that ran out of memory is spent: the next job starts a fresh one.
    module = null;
    const reason = String(error && error.message ? error.message : error);
    postMessage({ type: "failed", id: job.id, of: job.type, index: job.index, reason });
  });
};
