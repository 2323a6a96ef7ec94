// The page around the program: an 80 x 25 xterm.js terminal, what is typed and pasted
// into it, handed to the program as it reads keys, and a new run once one has ended.
import { Terminal } from './xterm.js';
import createQuorbel from './quorbel.js';

const kFontSize = 16;
const kSmallestFont = 6;
// A frame's time: the longest the program keeps the page while keys are waiting.
const kFrameMs = 16;

const term = new Terminal({
  cols: 80,
  rows: 25,
  scrollback: 0,
  fontSize: kFontSize,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace',
  cursorStyle: 'underline',
  cursorBlink: false,
  theme: { foreground: '#aaaaaa', background: '#000000', cursor: '#aaaaaa', black: '#000000', white: '#aaaaaa' },
});

const again = document.getElementById('again');
const encoder = new TextEncoder();
let module = null;  // the program, once loaded

// The run's state and the page's figures; the test reads them all.
const stats = {
  running: false,
  status: null,
  firstScreenMs: null,
  latencies: [],
  keyAt: null,
  taken: 0,
  bells: 0,
};

// What was typed or pasted and the program has not taken yet, in order, as a terminal
// holds it: the texts as they came (strings, or byte arrays for binary keys), the first
// from `offset` on. A paste of any size waits here whole, never copied byte by byte,
// and the program takes its share as it reads keys. `waiter` wakes a program waiting
// for a key; `givenBackAt` is when the page last had a turn.
const input = { chunks: [], offset: 0, waiter: null, givenBackAt: 0 };

function wake() {
  if (input.waiter) input.waiter();
}

// A key or the button after the end of a run starts the next.
function startAgain() {
  if (!stats.running && module !== null) start();
}

function give(chunk) {
  if (!stats.running) {
    startAgain();
    return;
  }
  if (chunk.length === 0) return;
  input.chunks.push(chunk);
  wake();
}

function dropInput() {
  input.chunks.length = 0;
  input.offset = 0;
}

// No more of `text` from `offset` on than `bytes` can hold, as each unit of it takes at
// least a byte; cut between characters, never inside a surrogate pair.
function textFor(text, offset, bytes) {
  let end = Math.min(text.length, offset + bytes);
  const high = end < text.length ? text.charCodeAt(end - 1) : 0;
  if (high >= 0xd800 && high < 0xdc00) --end;
  return text.substring(offset, end);
}

// Copies the next bytes into `room`, UTF-8 for text; a character that does not fit
// whole waits for the next read. Returns how many bytes were written.
function copyFirstChunk(room) {
  const chunk = input.chunks[0];
  let read, written;
  if (typeof chunk === 'string') {
    ({ read, written } = encoder.encodeInto(textFor(chunk, input.offset, room.length), room));
  } else {
    read = written = Math.min(room.length, chunk.length - input.offset);
    room.set(chunk.subarray(input.offset, input.offset + read));
  }
  input.offset += read;
  if (input.offset === chunk.length) {
    input.chunks.shift();
    input.offset = 0;
  }
  return written;
}

const page = {
  // Keys already waiting are taken at once, yet through a long paste the page still
  // gets a turn each frame, to draw and to take further keys.
  waitForInput(timeoutMs) {
    const waiting = input.chunks.length > 0;
    if (waiting && performance.now() - input.givenBackAt < kFrameMs) return Promise.resolve();
    return new Promise(resolve => {
      let timer = null;
      input.waiter = () => {
        input.waiter = null;
        if (timer !== null) clearTimeout(timer);
        input.givenBackAt = performance.now();
        resolve();
      };
      const delayMs = waiting ? 0 : timeoutMs;
      if (delayMs >= 0) timer = setTimeout(input.waiter, delayMs);
    });
  },
  readInput(heap, at, capacity) {
    const room = heap.subarray(at, at + capacity);
    let count = 0;
    while (input.chunks.length > 0 && count < room.length) {
      const written = copyFirstChunk(room.subarray(count));
      if (written === 0) break;
      count += written;
    }
    stats.taken += count;
    return count;
  },
  dropInput,
  write(bytes) {
    term.write(bytes, () => {
      if (stats.firstScreenMs === null) stats.firstScreenMs = performance.now();
      if (stats.keyAt !== null) {
        stats.latencies.push(performance.now() - stats.keyAt);
        stats.keyAt = null;
      }
    });
  },
};

// A key counts from the moment the browser reported it.
document.addEventListener('keydown', event => {
  if (stats.keyAt === null) stats.keyAt = event.timeStamp;
}, true);

term.onData(give);
term.onBinary(data => give(Uint8Array.from(data, c => c.charCodeAt(0) & 255)));
term.onBell(() => {
  stats.bells += 1;
});

// The whole console stays in view: a smaller window gets a smaller font, down to a
// size still readable, and below that the page scrolls.
function fit() {
  const element = document.getElementById('console');
  for (let size = kFontSize; size >= kSmallestFont; --size) {
    if (term.options.fontSize !== size) term.options.fontSize = size;
    const box = element.getBoundingClientRect();
    if (box.width <= window.innerWidth && box.height + again.offsetHeight <= window.innerHeight) return;
  }
}

async function start() {
  stats.running = true;
  again.classList.remove('shown');
  dropInput();
  term.reset();
  term.focus();
  stats.status = await module.ccall('quorbel_run', 'number', [], [], { async: true });
  stats.running = false;
  again.classList.add('shown');
}

again.querySelector('button').addEventListener('click', startAgain);

window.quorbelPage = {
  stats,
  rows: () => Array.from({ length: 25 }, (_, row) => {
    const line = term.buffer.active.getLine(row);
    return line ? line.translateToString(true) : '';
  }),
  // Visibility and shape are not in xterm.js's public interface; the test reads them here.
  cursor: () => {
    const core = term._core.coreService;
    return {
      column: term.buffer.active.cursorX + 1,
      row: term.buffer.active.cursorY + 1,
      visible: !core.isCursorHidden,
      shape: core.decPrivateModes.cursorStyle ?? term.options.cursorStyle,
    };
  },
  fontSize: () => term.options.fontSize,
  heapBytes: () => module.HEAPU8.length,
};

term.open(document.getElementById('console'));
fit();
window.addEventListener('resize', fit);
module = await createQuorbel({ page });
start();
