// SPDX-License-Identifier: MIT
// The page around the game: starts the game's module where the browser runs
// WebAssembly, and otherwise, or when the module cannot load, says so in one
// line; once the game has been ended with 終了, which a page cannot do by
// closing itself, it says so and offers to start again.
(function() {
  'use strict';
  var canvas = document.getElementById('game');
  var message = document.getElementById('message');

  function say(text) {
    canvas.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  function offerAgain() {
    say('pyonk を終了しました。');
    var again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'もう一度あそぶ';
    again.addEventListener('click', function() { location.reload(); });
    message.appendChild(document.createElement('br'));
    message.appendChild(again);
    again.focus();
  }

  function failed(error) {
    console.error('pyonk:', error);
    say('pyonk を読み込めませんでした。ページを読み込み直してください。');
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('このブラウザーは WebAssembly に対応していないため、pyonk を遊べません。');
    return;
  }
  var script = document.createElement('script');
  script.src = 'pyonk.js';
  script.onload = function() {
    createPyonk({canvas: canvas, ended: offerAgain, failed: failed}).catch(failed);
  };
  script.onerror = function() { failed('pyonk.js did not load'); };
  document.head.appendChild(script);
})();
