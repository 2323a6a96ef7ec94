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
    var status = document.getElementById('status');
    status.textContent = text;
    status.className = 'error';
  };
  var reason = null;
  if (location.protocol === 'file:') reason = reasons.file;
  else if (typeof WebAssembly !== 'object') reason = reasons.wasm;
  else if (!('noModule' in HTMLScriptElement.prototype)) reason = reasons.modules;
  window.quorbelCannotStart = reason;
  if (reason) document.addEventListener('DOMContentLoaded', function () { window.quorbelSay(reason); });
})();
