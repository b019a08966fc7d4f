// SPDX-License-Identifier: MIT
// The page around the game: starts the game's module where the browser runs
// WebAssembly, and otherwise, or when the module cannot load, says so in one
// line; once the game has been ended with 終了, which a page cannot do by
// closing itself, it says so and offers to start again; once the game runs,
// it keeps the site for play without a network.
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

  // Once the game runs, the site is kept for play without a network, with
  // the picture set that this screen draws, which the worker is told, as
  // it installs or later. It waits for the page's own loading, so that a
  // first visit shows as soon as it did without it.
  function keepOffline(pictureSet) {
    if (!('serviceWorker' in navigator)) return;
    var register = function() {
      navigator.serviceWorker.register('service-worker.js').then(function(registration) {
        var worker = registration.installing || registration.waiting || registration.active;
        if (worker) worker.postMessage({pictures: pictureSet});
      }).catch(function(error) { console.info('pyonk cannot be kept for offline play:', error); });
    };
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register);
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
    createPyonk({canvas: canvas, ended: offerAgain, failed: failed}).then(function(game) {
      keepOffline(game.pictureSet());
    }, failed);
  };
  script.onerror = function() { failed('pyonk.js did not load'); };
  document.head.appendChild(script);
})();
