// The page around the program: an 80 x 25 xterm.js terminal, the typed bytes the
// program waits for, and a new run once one has ended.
import { Terminal } from './xterm.js';
import createQuorbel from './quorbel.js';

// As many bytes as a terminal's input buffer holds; a paste beyond it is cut off.
const kInputLimit = 4096;
const kFontSize = 16;
const kSmallestFont = 6;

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

const input = { bytes: [], waiter: null };
const again = document.getElementById('again');
const encoder = new TextEncoder();
const stats = { firstScreenMs: null, latencies: [], keyAt: null, runs: 0, status: null, running: false, dropped: 0 };

function wake() {
  if (input.waiter) input.waiter();
}

function give(bytes) {
  if (!stats.running) {
    if (module !== null) start();  // a key after the end of a run starts the next
    return;
  }
  const room = kInputLimit - input.bytes.length;
  let taken = Math.min(room, bytes.length);
  // A cut paste ends on a whole character.
  while (taken > 0 && taken < bytes.length && (bytes[taken] & 0xc0) === 0x80) --taken;
  for (let i = 0; i < taken; ++i) input.bytes.push(bytes[i]);
  stats.dropped += bytes.length - taken;
  wake();
}

const page = {
  waitForInput(timeoutMs) {
    if (input.bytes.length > 0) return Promise.resolve();
    return new Promise(resolve => {
      let timer = null;
      input.waiter = () => {
        input.waiter = null;
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
      if (timeoutMs >= 0) timer = setTimeout(input.waiter, timeoutMs);
    });
  },
  readInput(heap, at, capacity) {
    const count = Math.min(capacity, input.bytes.length);
    heap.set(input.bytes.splice(0, count), at);
    return count;
  },
  dropInput() {
    input.bytes.length = 0;
  },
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

term.onData(data => give(encoder.encode(data)));
term.onBinary(data => give(Array.from(data, c => c.charCodeAt(0) & 255)));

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

let module = null;

async function start() {
  stats.running = true;
  stats.runs += 1;
  again.classList.remove('shown');
  input.bytes.length = 0;
  term.reset();
  term.focus();
  stats.status = await module.ccall('quorbel_run', 'number', [], [], { async: true });
  stats.running = false;
  again.classList.add('shown');
}

again.querySelector('button').addEventListener('click', () => {
  if (!stats.running && module !== null) start();
});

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
};

term.open(document.getElementById('console'));
fit();
window.addEventListener('resize', fit);
module = await createQuorbel({ page });
start();
