// Runs before the page's module, so that where the module cannot start the page still
// says why and what to do, instead of staying black.
(function () {
  'use strict';
  var reasons = {
    file: 'Opened from a file, this page cannot load its program. Serve this folder instead, ' +
      'for example with python3 -m http.server in it, and open http://localhost:8000/.',
    wasm: 'This browser runs no WebAssembly (it is old, or WebAssembly is turned off). ' +
      'QUORBEL needs it: try a current browser, or the program in a terminal.',
    modules: 'This browser is too old for the page (it lacks JavaScript modules). ' +
      'Try a current browser, or the program in a terminal.'
  };
  window.quorbelViolations = [];
  document.addEventListener('securitypolicyviolation', function (event) {
    window.quorbelViolations.push(event.violatedDirective + ' ' + event.blockedURI);
  });
  window.quorbelSay = function (text) {
    // No console is coming: the keys are the page's again.
    window.removeEventListener('keydown', keep);
    var status = document.getElementById('status');
    status.textContent = text;
    status.className = 'error';
  };
  // Keys typed before the console is there, kept as a terminal would send them, for the
  // page to hand on once it is.
  var early = [];
  var kNamed = { Enter: '\r', Backspace: '\x7f', Tab: '\t', Escape: '\x1b', ArrowLeft: '\x1b[D',
    ArrowRight: '\x1b[C', ArrowUp: '\x1b[A', ArrowDown: '\x1b[B', Home: '\x1b[H', End: '\x1b[F',
    Insert: '\x1b[2~', Delete: '\x1b[3~' };
  function keep(event) {
    if (event.altKey || event.metaKey || event.isComposing) return;
    var key = event.key;
    var sent = kNamed[key];
    if (event.ctrlKey) sent = /^[a-z]$/i.test(key) ? String.fromCharCode(key.toUpperCase().charCodeAt(0) - 64) : undefined;
    else if (sent === undefined && key.length === 1) sent = key;
    if (sent === undefined) return;
    early.push(sent);
    if (!event.ctrlKey) event.preventDefault();
  }
  window.addEventListener('keydown', keep);
  window.quorbelEarlyKeys = {
    take: function () {
      window.removeEventListener('keydown', keep);
      return early.splice(0);
    }
  };
  var reason = null;
  if (location.protocol === 'file:') reason = reasons.file;
  else if (typeof WebAssembly !== 'object') reason = reasons.wasm;
  else if (!('noModule' in HTMLScriptElement.prototype)) reason = reasons.modules;
  window.quorbelCannotStart = reason;
  // The program's code is fetched and compiled from here on, while the rest of the page
  // and xterm.js load; page.js takes both promises.
  if (!reason) {
    var response = fetch('quorbel.wasm', { credentials: 'same-origin' });
    var compiled = response.then(function (answer) {
      return answer.ok ? WebAssembly.compileStreaming(answer.clone()) : null;
    });
    response.catch(function () {});
    compiled.catch(function () {});
    window.quorbelProgramCode = { response: response, compiled: compiled };
  }
  if (reason) document.addEventListener('DOMContentLoaded', function () { window.quorbelSay(reason); });
  // The page's module runs before the load ends; if it did not, it is missing or broken.
  window.addEventListener('load', function () {
    if (reason || window.quorbelPage) return;
    window.quorbelSay('The page\'s script (page.js) could not be loaded or run, so QUORBEL cannot ' +
      'start. Reload the page; if that does not help, the site is incomplete or damaged: its host ' +
      'can put it back from the build, and the program also runs in a terminal.');
  });
})();
