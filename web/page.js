// The page around the program: an 80 x 25 xterm.js terminal, what is typed and pasted
// into it, handed to the program as it reads keys and at the pace xterm.js takes the
// program's output, and a new run once one has ended.

// The longest the console waits, once xterm.js is there, for the program's first screen.
const kEmptyConsoleMs = 100;
// A frame's time: the longest the program keeps the page while keys are waiting.
const kFrameMs = 16;
// The program's output that xterm.js has not parsed yet: above the high mark the
// program waits, as on a terminal whose output is full, until it is below the low mark;
// keys wait for the low mark too.
const kOutputHigh = 256 * 1024;
const kOutputLow = 32 * 1024;
// At most one tone and one flash in this time, however many bells.
const kBellGapMs = 100;
// The cursor blinks by a class switched twice a second, which repaints one cell, not by
// xterm.js's animation, which repaints every frame; and without a key for a while it
// stops blinking, as desktop terminals do.
const kBlinkPhaseMs = 530;
const kBlinkMs = 5000;
// Font sizes the console may take; at 6, 10, 14, 19 and 23 px the underscore of a title
// falls outside its cell and vanishes.
const kFontSizes = [7, 8, 9, 11, 12, 13, 15, 16, 17, 18, 20, 21, 22, 24, 26, 28, 30, 32, 36, 40];

const kFontFamily = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace';

const $ = id => document.getElementById(id);
const encoder = new TextEncoder();
const decoder = new TextDecoder();
const params = new URLSearchParams(location.search);

// The run's state and the page's figures; the test reads them all.
const stats = {
  loaded: false,
  running: false,
  status: null,
  firstScreenMs: null,
  firstScreenKept: false,  // the first frame showed the first screen kept from the last load
  latencies: [],
  keyAt: null,
  taken: 0,
  bells: 0,
  tones: 0,
  flashes: 0,
  audioState: null,
  bands: [],
  typed: false,
  announcements: 0,
};

// What was typed or pasted and the program has not taken yet, in order, as a terminal
// holds it: the texts as they came (strings, or byte arrays for binary keys), the first
// from `offset` on. A paste of any size waits here whole, never copied byte by byte,
// and the program takes its share as it reads keys. `waiter` wakes a program waiting
// for a key; `givenBackAt` is when the page last had a turn.
const input = { chunks: [], offset: 0, waiter: null, givenBackAt: 0 };
// The bytes given to xterm.js that it has not parsed yet; `held`, what the first run
// wrote before the console was open.
const output = { pending: 0, waiter: null, held: [] };

// The bytes of the program's first screen, up to its first wait for a key, kept from
// the last load: the next load shows them as soon as xterm.js is there, while the
// program is still on its way (keys typed meanwhile wait for it, as they do until it
// runs). Its own first screen, the same bytes, then draws over it; where it differs (a
// new version), it replaces it, and is kept in its place.
const kFirstScreenKey = 'quorbel.firstScreen';
const firstScreen = { parts: [], kept: false };
const kFirstScreenMost = 16384;

function keptFirstScreen() {
  try {
    const text = localStorage.getItem(kFirstScreenKey);
    return text ? Uint8Array.from(text, c => c.charCodeAt(0)) : null;
  } catch {
    return null;  // storage refused (a private window, a policy)
  }
}

function keepFirstScreen() {
  if (firstScreen.kept) return;
  firstScreen.kept = true;
  let text = '';
  for (const part of firstScreen.parts.splice(0)) {
    for (let at = 0; at < part.length; at += 4096) {
      text += String.fromCharCode(...part.subarray(at, at + 4096));
    }
  }
  if (text.length > kFirstScreenMost) return;
  try {
    if (localStorage.getItem(kFirstScreenKey) !== text) localStorage.setItem(kFirstScreenKey, text);
  } catch {
    // Not kept: the next load waits for the program, as without storage.
  }
}

let term = null;
let module = null;  // the program, once loaded

function say(text) {
  window.quorbelSay(text);
}

function wake() {
  if (input.waiter) input.waiter();
}

// A page turn that comes at once, without the clamp of nested timers.
const turns = new MessageChannel();
const turnQueue = [];
turns.port1.onmessage = () => turnQueue.shift()();
function nextTurn(callback) {
  turnQueue.push(callback);
  turns.port2.postMessage(null);
}

// A key or the button after the end of a run starts the next.
function startAgain() {
  if (!stats.running && module !== null) start();
}

// Keys typed while the program loads wait for its first run.
function give(chunk) {
  if (!stats.running && module !== null) {
    startAgain();
    return;
  }
  if (chunk.length === 0) return;
  stats.typed = true;
  input.chunks.push(chunk);
  restartBlink();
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

// The program has had the page for a frame: it is to give the page a turn.
function turnDue() {
  return performance.now() - input.givenBackAt >= kFrameMs;
}

// The program may take keys: some wait, and xterm.js has caught up with its output.
function keysReady() {
  return input.chunks.length > 0 && output.pending <= kOutputLow;
}

// After each key the screen is painted at the next frame; a key's time ends once that
// frame is on the screen, which is after its rendering task.
const paint = { keyAt: null, first: true, written: false };

function painted() {
  if (paint.first && paint.written) {
    paint.first = false;
    stats.firstScreenMs = performance.now();
    $('status').hidden = true;
  }
  if (paint.keyAt === null) return;
  const at = paint.keyAt;
  paint.keyAt = null;
  nextTurn(() => stats.latencies.push(performance.now() - at));
}

function written(length) {
  output.pending -= length;
  paint.written = true;
  if (stats.keyAt !== null) {
    paint.keyAt = stats.keyAt;
    stats.keyAt = null;
  }
  if (output.pending === 0 && reader.due) announce();
  if (output.pending <= kOutputLow) {
    output.waiter?.();
    wake();
  }
}

function screenRows() {
  return Array.from({ length: 25 }, (_, row) => {
    const line = term?.buffer.active.getLine(row);
    return line ? line.translateToString(true) : '';
  });
}

// ---- Reader mode: each new screen announced once it is complete, row by row.

// `said` is the screen as last announced, row by row.
const reader = { said: [], due: false };

// xterm.js announces each character as it is written, cursor moves dropped, so that
// columns run together and a screen's end mixes with the next; the page announces
// instead.
function quietXtermAnnouncer() {
  term.element?.querySelector('.live-region')?.setAttribute('aria-live', 'off');
}

// A row as it is heard: the gaps between its columns said, not swallowed; a name
// before its number reads "RG8: 11.55".
const isNumber = field => /^[0-9.]+$/.test(field);

function spoken(row) {
  const fields = row.trim().split(/ {2,}/);
  return fields.reduce((said, field, index) => {
    const before = fields[index - 1];
    if (/[:=,;-]$/.test(before)) return `${said} ${field}`;
    return `${said}${isNumber(field) && !isNumber(before) ? ':' : ','} ${field}`;
  });
}

// The rows that changed since the last announcement; a line being typed in, alone,
// is left to the screen reader's own echo of the keys.
function newRows(rows) {
  const changed = rows.map((row, index) => (row !== reader.said[index] ? index : -1))
    .filter(index => index >= 0 && heard(rows[index]));
  const typing = changed.length === 1 && changed[0] === term.buffer.active.cursorY &&
    sharedStart(rows[changed[0]], reader.said[changed[0]] ?? '') >= 8;
  return typing ? [] : changed.map(index => rows[index]);
}

// Blank rows and the rules under titles say nothing.
const heard = row => /[^\s_=-]/.test(row);

function sharedStart(a, b) {
  let length = 0;
  while (length < a.length && a[length] === b[length]) ++length;
  return length;
}

function announce() {
  reader.due = false;
  if (!term.options.screenReaderMode) return;
  const rows = screenRows();
  const fresh = newRows(rows);
  reader.said = rows;
  if (fresh.length === 0) return;
  const region = $('announce');
  region.replaceChildren(...fresh.map(row => {
    const line = document.createElement('p');
    line.textContent = spoken(row);
    return line;
  }));
  stats.announcements += 1;
}

// The screen is complete once the program waits for a key and xterm.js has shown all
// it was given; a first screen written before there is a terminal, once the terminal
// has parsed it.
function announceWhenShown() {
  if (term !== null && !term.options.screenReaderMode) return;
  if (term !== null && output.pending === 0) announce();
  else reader.due = true;
}

const page = {
  // Keys already waiting are taken at once, yet through a long paste the page still
  // gets a turn each frame, to draw and to take further keys; while xterm.js is behind
  // with the output, the keys wait.
  waitForInput(timeoutMs) {
    keepFirstScreen();
    if (keysReady() && !turnDue()) return Promise.resolve();
    return new Promise(resolve => {
      let timer = null;
      let waiting = true;
      // A key, the page's turn and the timer may each end the wait; the first does.
      const done = () => {
        if (!waiting) return;
        waiting = false;
        input.waiter = null;
        if (timer !== null) clearTimeout(timer);
        input.givenBackAt = performance.now();
        resolve();
      };
      input.waiter = () => {
        if (keysReady()) done();
      };
      if (keysReady()) {
        nextTurn(done);
        return;
      }
      announceWhenShown();
      if (timeoutMs >= 0) timer = setTimeout(done, timeoutMs);
    });
  },
  turnDue,
  readInput(heap, at, capacity) {
    const room = heap.subarray(at, at + capacity);
    let count = 0;
    while (input.chunks.length > 0 && count < room.length) {
      const copied = copyFirstChunk(room.subarray(count));
      if (copied === 0) break;
      count += copied;
    }
    stats.taken += count;
    return count;
  },
  dropInput,
  // True when the program is to wait for waitForOutput: xterm.js is far behind, or
  // the program has had the page for a frame.
  write(bytes) {
    if (!firstScreen.kept) firstScreen.parts.push(bytes);
    output.pending += bytes.length;
    if (term === null) output.held.push(bytes);
    else term.write(bytes, () => written(bytes.length));
    return output.pending > kOutputHigh || turnDue();
  },
  waitForOutput() {
    return new Promise(resolve => {
      const done = () => {
        output.waiter = null;
        input.givenBackAt = performance.now();
        resolve();
      };
      if (output.pending <= kOutputLow) nextTurn(done);
      else output.waiter = done;
    });
  },
  showResistor(names) {
    showResistor(decoder.decode(names).split('\n').filter(name => name !== ''));
  },
};

// ---- The bell: a short tone and a flash of the border, each at most once per gap.

const bell = { lastAt: -Infinity, audio: null };

function tone() {
  try {
    bell.audio ??= new AudioContext();
    const audio = bell.audio;
    if (audio.state === 'suspended') audio.resume();
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = 880;
    gain.gain.setValueAtTime(0.06, audio.currentTime);
    gain.gain.exponentialRampToValueAtTime(0.0001, audio.currentTime + 0.08);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    oscillator.stop(audio.currentTime + 0.08);
    stats.tones += 1;
    stats.audioState = audio.state;
  } catch {
    // No audio on this device: the flash alone says it.
  }
}

function flash() {
  const element = $('console');
  element.classList.add('bell');
  setTimeout(() => element.classList.remove('bell'), kBellGapMs);
  stats.flashes += 1;
}

function ring() {
  stats.bells += 1;
  const now = performance.now();
  if (now - bell.lastAt < kBellGapMs) return;
  bell.lastAt = now;
  flash();
  if (!$('silent').checked) tone();
}

// ---- The cursor: its shape as the program asks, its blink resting when no key comes.

const cursor = { blink: false, blinking: false, timer: null, phases: null, hidden: true };
const kShapes = {
  0: ['underline', false], 1: ['block', true], 2: ['block', false], 3: ['underline', true],
  4: ['underline', false], 5: ['bar', true], 6: ['bar', false],
};

function setShape(params) {
  const [style, blink] = kShapes[params[0] ?? 0] ?? kShapes[0];
  if (term.options.cursorStyle !== style) term.options.cursorStyle = style;
  cursor.blink = blink;
  restartBlink();
  return true;
}

function stopBlink() {
  clearInterval(cursor.phases);
  clearTimeout(cursor.timer);
  cursor.blinking = false;
  $('console').classList.remove('cursor-off');
}

function restartBlink() {
  stopBlink();
  if (!cursor.blink) return;
  cursor.blinking = true;
  cursor.phases = setInterval(() => $('console').classList.toggle('cursor-off'), kBlinkPhaseMs);
  cursor.timer = setTimeout(stopBlink, kBlinkMs);
}

// A menu waits with the cursor hidden: then the key bar offers the digits too.
function cursorShown(shown) {
  cursor.hidden = !shown;
  $('digits').classList.toggle('shown', $('keybar').classList.contains('shown') && !shown);
}

function watchCursorMode(params, shown) {
  if (params.includes(25)) cursorShown(shown);
  return false;  // xterm.js still acts on it
}

// ---- The resistor a colour-code result shows.

const kBandColours = {
  BLACK: '#000000', BROWN: '#8b4513', RED: '#e00000', ORANGE: '#ff8c00', YELLOW: '#ffe000',
  GREEN: '#00a000', BLUE: '#1040ff', VIOLET: '#9000d0', GRAY: '#909090', WHITE: '#ffffff',
  GOLD: '#c8a000', SILVER: '#c0c0c0',
};

function showResistor(names) {
  const picture = $('picture');
  const known = names.length === 3 && names.every(name => name in kBandColours);
  stats.bands = known ? names : [];
  picture.classList.toggle('hidden', !known);
  picture.setAttribute('aria-label', known ? `Resistor with the bands ${names.join(', ')}` : '');
  if (!known) return;
  picture.querySelectorAll('.band').forEach((band, index) => {
    band.setAttribute('fill', kBandColours[names[index]]);
  });
}

// ---- Fit: the console as large as the visible part of the page allows.

function room() {
  const view = window.visualViewport;
  const width = view ? view.width * view.scale : document.documentElement.clientWidth;
  const height = view ? view.height * view.scale : document.documentElement.clientHeight;
  // The rest of the page stands below the console, or in a column beside it.
  const beside = getComputedStyle(document.body).display === 'grid';
  let below = 0;
  let side = 0;
  for (const element of document.body.children) {
    if (element.id === 'console' || element.tagName === 'SCRIPT' || element.tagName === 'DIALOG') continue;
    const style = getComputedStyle(element);
    if (style.display === 'none' || style.position === 'fixed' || element.hidden) continue;
    const box = element.getBoundingClientRect();
    below += box.height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    side = Math.max(side, box.width + parseFloat(style.marginLeft) + parseFloat(style.marginRight));
  }
  const frame = 2 * (2 + 2) + 2;  // the console's padding and border, and a pixel's rounding
  if (beside) return { width: width - side - 8 - frame, height: height - frame };
  return { width: width - frame, height: height - below - frame };
}

function screenSize() {
  const box = document.querySelector('.xterm-screen').getBoundingClientRect();
  return { width: box.width, height: box.height };
}

function setFont(size) {
  if (term.options.fontSize !== size) term.options.fontSize = size;
}

// The largest font at which the console fits `space`, from the font's measures as
// xterm.js takes them (a screen of 80 x 25 cells, each a glyph's advance wide and its
// font's ascent and descent high in device pixels), so that the console opens at its
// size, and the fit checks that instead of trying sizes on the screen; without a canvas
// to measure on, `guess`.
function fontToFit(space, guess) {
  const context = window.OffscreenCanvas ? new OffscreenCanvas(1, 1).getContext('2d') : null;
  if (!context) return guess;
  const ratio = window.devicePixelRatio;
  const fits = size => {
    context.font = `${size}px ${kFontFamily}`;
    const glyph = context.measureText('W');
    const cellHeight = Math.ceil((glyph.fontBoundingBoxAscent + glyph.fontBoundingBoxDescent) * ratio);
    return Math.round(glyph.width * ratio * 80 / ratio) <= space.width && Math.round(cellHeight * 25 / ratio) <= space.height;
  };
  return kFontSizes.findLast(fits) ?? kFontSizes[0];
}

// From the size now shown, scaled to the space: a first guess, which rounding of the
// cells can make too large.
function scaledFont(space) {
  const now = screenSize();
  const wanted = term.options.fontSize * Math.min(space.width / now.width, space.height / now.height);
  return kFontSizes.findLast(size => size <= wanted) ?? kFontSizes[0];
}

// The cell grows with the font: the largest size that fits, checked on the screen and
// stepped down where the measures were wrong.
function fit() {
  const space = room();
  for (let index = kFontSizes.indexOf(fontToFit(space, scaledFont(space))); index >= 0; --index) {
    setFont(kFontSizes[index]);
    const shown = screenSize();
    if (shown.width <= space.width && shown.height <= space.height) return;
  }
  setFont(kFontSizes[0]);
}

// ---- The key bar, for touch screens and until a keyboard has been used.

// The console is sized with the bar's room kept, shown or not; the fit checks it, yet
// the first frame goes without (setUpKeyBar fits after it).
function showKeyBar(shown, fitted = true) {
  const bar = $('keybar');
  if (bar.classList.contains('shown') === shown) return;
  bar.classList.toggle('shown', shown);
  cursorShown(!cursor.hidden);
  if (fitted) fit();
}

function setUpKeyBar() {
  fit();
  // The console keeps the focus, so a phone's keyboard stays where it is.
  for (const button of document.querySelectorAll('.bar button')) {
    button.addEventListener('pointerdown', event => event.preventDefault());
    button.addEventListener('mousedown', event => event.preventDefault());
  }
  for (const button of document.querySelectorAll('[data-send]')) {
    button.addEventListener('click', () => {
      give(button.dataset.send);
      term.focus();
    });
  }
}

// ---- Full screen, with the keyboard lock that lets Ctrl-T, Ctrl-N and Ctrl-W through.

// Without a console (the program could not start) there is nothing to show full screen.
async function fullScreen() {
  if (term === null) return;
  try {
    await document.documentElement.requestFullscreen();
    await navigator.keyboard?.lock?.();
  } catch {
    // Refused: the page stays as it was.
  }
  term.focus();
}

document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement) navigator.keyboard?.unlock?.();
  $('fullscreen-hint').hidden = document.fullscreenElement !== null;
  if (term !== null) fit();
});

// A run in progress is lost on leaving: the browser asks first.
window.addEventListener('beforeunload', event => {
  if (stats.running && stats.typed) event.preventDefault();
});

// ---- The run.

async function start(first = false) {
  stats.running = true;
  $('again').classList.remove('shown');
  if (!first) dropInput();
  // A new terminal needs no reset, and its refresh would hold the first screen back.
  if (!first) term.reset();
  term?.focus();
  stats.status = await module.ccall('quorbel_run', 'number', [], [], { async: true });
  stats.running = false;
  showResistor([]);
  $('again').classList.add('shown');
}

function makeTerminal(Terminal) {
  term = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    fontSize: fontToFit(room(), 16),
    fontFamily: kFontFamily,
    cursorStyle: 'underline',
    cursorBlink: false,
    cursorInactiveStyle: 'outline',
    screenReaderMode: params.get('reader') === '1',
    theme: { foreground: '#aaaaaa', background: '#000000', cursor: '#aaaaaa', black: '#000000', white: '#aaaaaa' },
  });
  $('reader').checked = term.options.screenReaderMode;
  $('reader').addEventListener('change', () => {
    term.options.screenReaderMode = $('reader').checked;
    quietXtermAnnouncer();
    reader.said = [];
    term.focus();
  });
  $('silent').checked = localStorage.getItem('quorbel.silent') === '1';
  $('silent').addEventListener('change', () => {
    localStorage.setItem('quorbel.silent', $('silent').checked ? '1' : '0');
    term.focus();
  });

  term.attachCustomKeyEventHandler(leaveOnShiftTab);
  term.onData(give);
  term.onBinary(data => give(Uint8Array.from(data, c => c.charCodeAt(0) & 255)));
  term.onBell(ring);
  term.onRender(painted);
  term.parser.registerCsiHandler({ intermediates: ' ', final: 'q' }, setShape);
  term.parser.registerCsiHandler({ prefix: '?', final: 'h' }, p => watchCursorMode(p, true));
  term.parser.registerCsiHandler({ prefix: '?', final: 'l' }, p => watchCursorMode(p, false));
  for (const bytes of output.held.splice(0)) term.write(bytes, () => written(bytes.length));
}

// The program's output so far parsed: the console opened then shows it in its first
// frame, where one opened first would show empty for a frame.
function parsed() {
  if (output.pending === 0) return Promise.resolve();
  return new Promise(resolve => term.write('', resolve));
}

function openConsole() {
  term.open($('console'));
  quietXtermAnnouncer();
  ownPaste();
  term.textarea.addEventListener('beforeinput', eraseFromSoftKeyboard);
  term.textarea.addEventListener('focus', () => $('unfocused').classList.remove('shown'));
  term.textarea.addEventListener('blur', () => $('unfocused').classList.add('shown'));
}

// A task after the next frame, which shows the console opened: what the page does
// then (the focus, with its style and layout, the fit) does not hold that frame back.
// A hidden tab draws no frames; there it is a moment later.
function afterNextFrame() {
  return new Promise(resolve => {
    requestAnimationFrame(() => nextTurn(resolve));
    setTimeout(resolve, kEmptyConsoleMs);
  });
}

// Tab belongs to the program; Shift-Tab, which it has no use for, leaves the console for
// the page's controls.
function leaveOnShiftTab(event) {
  if (event.key !== 'Tab' || !event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) return true;
  if (event.type === 'keydown') {
    event.preventDefault();
    firstControl()?.focus();
  }
  return false;
}

function firstControl() {
  return Array.from(document.querySelectorAll('#keybar button, #digits button, #controls button, #controls input'))
    .find(control => control.checkVisibility?.({ visibilityProperty: true }) ?? true);
}

// A phone's keyboard that reports Backspace as key 229 only asks the empty hidden field
// to erase; xterm.js hears nothing of it.
function eraseFromSoftKeyboard(event) {
  if (event.inputType !== 'deleteContentBackward' || event.isComposing || term.textarea.value !== '') return;
  event.preventDefault();
  give('\x7f');
}

// Keys typed before xterm.js had loaded, which boot.js kept.
function takeEarlyKeys() {
  for (const key of window.quorbelEarlyKeys.take()) give(key);
}

// The page takes a paste before xterm.js: xterm.js hands the text on yet leaves the
// browser to insert it into its hidden field too, where it would stay and slow every
// later key. The field never holds more than a composition.
function ownPaste() {
  $('console').addEventListener('paste', event => {
    event.preventDefault();
    event.stopImmediatePropagation();
    const text = event.clipboardData?.getData('text/plain') ?? '';
    term.textarea.value = '';
    if (text !== '') term.paste(text);
  }, true);
}

// A key counts from the moment the browser reported it; a hardware key hides the bar.
document.addEventListener('keydown', event => {
  if (stats.keyAt === null) stats.keyAt = event.timeStamp;
  const soft = event.isComposing || event.key === 'Unidentified' || event.keyCode === 229;
  if (!soft && !window.matchMedia('(pointer: coarse)').matches) showKeyBar(false);
}, true);

// A click anywhere but on a control gives the console the keys again.
document.addEventListener('click', event => {
  if (term === null || event.target.closest('button, a, input, label, dialog')) return;
  term.focus();
});

$('again').querySelector('button').addEventListener('click', startAgain);
$('fullscreen').addEventListener('click', fullScreen);
$('update').querySelector('button').addEventListener('click', () => location.reload());
$('keys-link').addEventListener('click', event => {
  event.preventDefault();
  $('keys').showModal();
});
$('keys').addEventListener('close', () => term?.focus());

window.quorbelPage = {
  stats,
  output,
  rows: screenRows,
  // Visibility and shape are not in xterm.js's public interface; the test reads them here.
  cursor: () => {
    const core = term._core.coreService;
    return {
      column: term.buffer.active.cursorX + 1,
      row: term.buffer.active.cursorY + 1,
      visible: !core.isCursorHidden,
      shape: core.decPrivateModes.cursorStyle ?? term.options.cursorStyle,
      blink: cursor.blinking,
    };
  },
  fontSize: () => term.options.fontSize,
  heapBytes: () => module.HEAPU8.length,
  terminalOpen: () => term !== null,
  size: () => [term.cols, term.rows],
  fontSizes: kFontSizes,
  setFontSize: setFont,
};

// The service worker keeps the site for offline use. Each load asks for a new one, past
// the HTTP cache; a new build takes over at once and runs from the next load, and a page
// still running the old one says so.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  const worker = navigator.serviceWorker;
  const hadOne = worker.controller !== null;
  worker.addEventListener('controllerchange', () => {
    if (!hadOne) return;
    $('update').classList.add('shown');
    fit();
  });
  worker.register('sw.js', { updateViaCache: 'none' })
    .then(registration => registration.update())
    .catch(() => {});
}

// Why the program did not start, in words someone can act on; never emscripten's advice
// to its builder.
function reasonFor(error) {
  if (forbidden(error)) {
    return "This site's Content-Security-Policy forbids WebAssembly, which QUORBEL needs: its " +
      "script-src must allow 'wasm-unsafe-eval' (see the README).";
  }
  if (error instanceof MissingFile) {
    return `QUORBEL could not load its file ${error.file} from the site (${error.message}). ` +
      'Reload the page; if that does not help, the site is incomplete: its host can put it back ' +
      'from the build, and the program also runs in a terminal.';
  }
  const text = String(error?.message ?? error).replace(/\s*\(?Build with -s ASSERTIONS=1[^)]*\)?\.?/g, '');
  return `QUORBEL could not start (${text}). Reload the page; if that does not help, ` +
    'the program also runs in a terminal.';
}

// ---- Loading: the program fetched and compiled while xterm.js loads, not after.

class MissingFile extends Error {
  constructor(name, status) {
    super(`${name}: ${status}`);
    this.file = name;
  }
}

function checked(name, response) {
  return response.then(answer => {
    if (!answer.ok) throw new MissingFile(name, answer.status);
    return answer;
  }, () => {
    throw new MissingFile(name, 'no answer');
  });
}

const forbidden = error => /Content.Security.Policy|CSP|wasm-eval|wasm-unsafe-eval/i.test(String(error?.message ?? error));

// Compiled as it arrives, from boot.js on; a host that sends the wrong type for .wasm
// costs a copy.
async function compileProgram() {
  const { response, compiled } = window.quorbelProgramCode;
  const answer = await checked('quorbel.wasm', response);
  try {
    return await compiled;
  } catch (error) {
    if (forbidden(error) || !(error instanceof TypeError)) throw error;
    return WebAssembly.compile(await answer.arrayBuffer());
  }
}

async function loadProgram(compiled, createQuorbel) {
  let fail;
  const failed = new Promise((_, reject) => {
    fail = reject;
  });
  const instantiateWasm = (imports, receive) => {
    compiled.then(code => WebAssembly.instantiate(code, imports).then(instance => receive(instance, code)))
      .catch(fail);
    return {};
  };
  return Promise.race([createQuorbel({ page, instantiateWasm }), failed]);
}

const importFile = name => import(name).catch(error => {
  throw error instanceof SyntaxError ? error : new MissingFile(name.slice(2), 'not loaded');
});

async function main() {
  if (window.quorbelCannotStart) return;
  // The first run starts as soon as the program is there, most often while xterm.js
  // still loads, so that its first screen is ready for the task that opens the console.
  const compiled = compileProgram();
  const program = importFile('./quorbel.js').then(code => loadProgram(compiled, code.default));
  const running = program.then(loaded => {
    module = loaded;
    start(true);
  });
  compiled.catch(() => {});
  running.catch(() => {});
  try {
    const { Terminal } = await importFile('./xterm.js');
    makeTerminal(Terminal);
    const kept = module === null ? keptFirstScreen() : null;
    if (kept !== null) {
      stats.firstScreenKept = true;
      await new Promise(resolve => term.write(kept, () => {
        paint.written = true;
        resolve();
      }));
    } else {
      // An empty console shown for a moment costs its first screen a frame; one that
      // would stand empty for longer, the program still on its way, is shown at once.
      await Promise.race([running.catch(() => {}), new Promise(resolve => setTimeout(resolve, kEmptyConsoleMs))]);
    }
    await parsed();
    openConsole();
    showKeyBar(true, false);
    // Until the focus, boot.js keeps the keys, and hands them on after it.
    await afterNextFrame();
    term.focus();
    takeEarlyKeys();
    setUpKeyBar();
    window.addEventListener('resize', fit);
    window.visualViewport?.addEventListener('resize', fit);
    await running;
  } catch (error) {
    say(reasonFor(error));
    return;
  }
  stats.loaded = true;
  keepForOffline();
}

main();
