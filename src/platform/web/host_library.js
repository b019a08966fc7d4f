// SPDX-License-Identifier: MIT
// The JavaScript half of the browser host, linked into the game's module: it
// binds the browser's APIs, and the C++ half decides.
// Supports: the viewport's size and devicePixelRatio told on every resize,
// rotation and change of density, and the canvas sized as the C++ half
// answers; the pictures' files that it names, each kept stretched to its
// image's size; text rasters laid out by the C++ half glyph by glyph; Pointer
// Events (mouse, pen, touch) as fractions of the canvas with the DOM's
// buttons and modifier keys, a press always after a move to its place; Tab,
// Shift+Tab and space from the whole page; one timeout for the next timer
// deadline; painting only after an event that changed what shows; the tunes
// through Web Audio, whose context is made by the page's first press or key,
// and which rests while nothing sounds; the home page in a new tab; the
// picture set in use told to the page, which keeps it for play offline.
mergeInto(LibraryManager.library, {
  $PyonkPage: {
    canvas: null,
    context: null,
    pictureSet: '',
    timeout: null,
    painting: false,
    running: true,
    // The rest is made in begin(): the library keeps only plain values here.
    // name -> {file, ready: Promise, image, stretched: {width, height, canvas}}
    pictures: null,
    texts: null,
    nextText: 1,
    audio: null,
    listeners: null,

    // Starts the page: fonts first, then the game.
    begin: function() {
      var page = PyonkPage;
      page.pictures = new Map();
      page.texts = new Map();
      page.audio = {context: null, files: [], buffers: new Map(), playing: new Map()};
      page.listeners = [];
      page.canvas = Module['canvas'];
      // The page keeps the set it draws for play without a network.
      Module['pictureSet'] = function() { return page.pictureSet; };
      page.context = page.canvas.getContext('2d', {alpha: false});
      page.fit();
      var fonts = [];
      document.fonts.forEach(function(face) { fonts.push(face.load()); });
      Promise.all(fonts).then(function() {
        page.listen();
        page.canvas.focus({preventScroll: true});
        _pyonk_start();
      }, function(error) { Module['failed'](error); });
    },

    listen: function() {
      var page = PyonkPage;
      var on = function(target, type, handler, options) {
        target.addEventListener(type, handler, options);
        page.listeners.push([target, type, handler, options]);
      };
      var fraction = function(event) {
        var box = page.canvas.getBoundingClientRect();
        return [(event.clientX - box.left) / box.width, (event.clientY - box.top) / box.height];
      };
      var moved = function(event, at) {
        _pyonk_pointer_moved(at[0], at[1], event.buttons, event.shiftKey, event.ctrlKey, event.altKey);
      };
      // The first press or key of the page may make sound: it comes before
      // the game hears it, so that a tune the game starts can sound at once.
      on(window, 'pointerdown', function() { page.unlockAudio(); }, true);
      on(window, 'keydown', function() { page.unlockAudio(); }, true);
      on(page.canvas, 'pointermove', function(event) { moved(event, fraction(event)); });
      on(page.canvas, 'pointerdown', function(event) {
        page.canvas.focus({preventScroll: true});
        if (event.button !== 0) return;
        page.canvas.setPointerCapture(event.pointerId);
        event.preventDefault();
        // A finger lands without moving there first: the move puts the
        // launcher under it, so that press and release land on it.
        var at = fraction(event);
        moved(event, at);
        _pyonk_pointer_pressed(at[0], at[1]);
      });
      on(page.canvas, 'pointerup', function(event) {
        if (event.button !== 0) return;
        var at = fraction(event);
        _pyonk_pointer_released(at[0], at[1]);
      });
      // A press the browser took over clicks nothing.
      on(page.canvas, 'pointercancel', function() { _pyonk_pointer_released(-1, -1); });
      on(page.canvas, 'contextmenu', function(event) { event.preventDefault(); });
      on(window, 'keydown', function(event) {
        if (event.key === 'Tab') {
          event.preventDefault();
          _pyonk_tab_pressed(event.shiftKey);
        } else if (event.key === ' ') {
          event.preventDefault(); // no scrolling; the release clicks
        }
      });
      on(window, 'keyup', function(event) {
        if (event.key !== ' ') return;
        event.preventDefault();
        _pyonk_space_released();
      });
      on(window, 'resize', function() { page.fit(); });
      page.watchDensity();
    },

    // A change of devicePixelRatio (a zoom, a window moved to another
    // screen) refits the canvas as a resize does.
    watchDensity: function() {
      var page = PyonkPage;
      var query = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)');
      var changed = function() {
        query.removeEventListener('change', changed);
        if (!page.running) return;
        page.fit();
        page.watchDensity();
      };
      query.addEventListener('change', changed);
    },

    fit: function() {
      var viewport = document.documentElement;
      _pyonk_viewport_changed(viewport.clientWidth, viewport.clientHeight, devicePixelRatio);
    },

    // Until a new file has loaded, the name is drawn from the old one.
    loadPicture: function(name, file) {
      var page = PyonkPage;
      var known = page.pictures.get(name);
      if (known && known.file === file) return;
      var image = new Image();
      image.src = file;
      var picture = {file: file, image: known ? known.image : null, stretched: null, ready: null};
      picture.ready = image.decode().then(function() {
        if (page.pictures.get(name) !== picture) return;
        picture.image = image;
        picture.stretched = null;
        page.paintSoon();
      }, function() { console.info('pyonk: the picture ' + file + ' cannot be shown'); });
      page.pictures.set(name, picture);
    },

    // Paints once the event in hand has been handled, and once however many
    // changes it made. Not in an animation frame: asking for one sets the
    // browser's frame clock going, which costs several times the painting.
    // The first frame waits for its pictures, so that it shows whole.
    paintSoon: function() {
      var page = PyonkPage;
      if (page.painting || !page.running) return;
      page.painting = true;
      var waiting = [];
      page.pictures.forEach(function(picture) { if (!picture.image) waiting.push(picture.ready); });
      Promise.all(waiting).then(function() {
        page.painting = false;
        if (page.running) _pyonk_paint();
      });
    },

    // A NUL-terminated UTF-8 string of the module's memory.
    text: function(pointer) {
      var end = pointer;
      while (HEAPU8[end]) ++end;
      return new TextDecoder().decode(HEAPU8.subarray(pointer, end));
    },

    colour: function(rgb) {
      return '#' + (0x1000000 + rgb).toString(16).slice(1);
    },

    unlockAudio: function() {
      var audio = PyonkPage.audio;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (audio.context || !Context) return;
      audio.context = new Context();
      audio.context.suspend();
      // Decoded now, each is ready to sound when the game asks for it.
      audio.files.forEach(function(file) { PyonkPage.tune(file); });
    },

    // The decoded sound of a tune's file, as the host names it, fetched and
    // decoded once.
    tune: function(file) {
      var audio = PyonkPage.audio;
      if (!audio.buffers.has(file)) {
        audio.buffers.set(file, fetch(file).then(function(response) {
          if (!response.ok) throw new Error(file + ': ' + response.status);
          return response.arrayBuffer();
        }).then(function(bytes) { return audio.context.decodeAudioData(bytes); }));
      }
      return audio.buffers.get(file);
    },
  },

  pyonk_page_begin__deps: ['$PyonkPage'],
  pyonk_page_begin: function() {
    PyonkPage.begin();
  },

  pyonk_draw_fill__deps: ['$PyonkPage'],
  pyonk_draw_fill: function(x, y, width, height, rgb) {
    var context = PyonkPage.context;
    context.fillStyle = PyonkPage.colour(rgb);
    context.fillRect(x, y, width, height);
  },

  pyonk_draw_picture__deps: ['$PyonkPage'],
  pyonk_draw_picture: function(name, x, y, width, height) {
    var picture = PyonkPage.pictures.get(PyonkPage.text(name));
    if (!picture || !picture.image || width <= 0 || height <= 0) return;
    var kept = picture.stretched;
    if (!kept || kept.width !== width || kept.height !== height) {
      // Stretched once to the image's size, and copied from there.
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').drawImage(picture.image, 0, 0, width, height);
      kept = picture.stretched = {width: width, height: height, canvas: canvas};
    }
    PyonkPage.context.drawImage(kept.canvas, x, y);
  },

  pyonk_draw_clip__deps: ['$PyonkPage'],
  pyonk_draw_clip: function(x, y, width, height) {
    var context = PyonkPage.context;
    context.save();
    context.beginPath();
    context.rect(x, y, width, height);
    context.clip();
  },

  pyonk_draw_unclip__deps: ['$PyonkPage'],
  pyonk_draw_unclip: function() {
    PyonkPage.context.restore();
  },

  pyonk_text_new__deps: ['$PyonkPage'],
  pyonk_text_new: function(width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var id = PyonkPage.nextText++;
    PyonkPage.texts.set(id, canvas);
    return id;
  },

  pyonk_text_glyph__deps: ['$PyonkPage'],
  pyonk_text_glyph: function(text, family, em, slanted, rgb, codePoint, x, baseline) {
    var context = PyonkPage.texts.get(text).getContext('2d');
    context.font = em + 'px "' + PyonkPage.text(family) + '"';
    context.fillStyle = PyonkPage.colour(rgb);
    var glyph = String.fromCodePoint(codePoint);
    if (slanted) {
      // Sheared about the baseline, as FreeType slants a face without an italic.
      context.setTransform(1, 0, -0.207, 1, x, baseline);
      context.fillText(glyph, 0, 0);
      context.setTransform(1, 0, 0, 1, 0, 0);
    } else {
      context.fillText(glyph, x, baseline);
    }
  },

  pyonk_text_draw__deps: ['$PyonkPage'],
  pyonk_text_draw: function(text, x, y) {
    PyonkPage.context.drawImage(PyonkPage.texts.get(text), x, y);
  },

  pyonk_text_delete__deps: ['$PyonkPage'],
  pyonk_text_delete: function(text) {
    PyonkPage.texts.delete(text);
  },

  pyonk_audio_know__deps: ['$PyonkPage'],
  pyonk_audio_know: function(file) {
    PyonkPage.audio.files.push(PyonkPage.text(file));
  },

  pyonk_audio_start__deps: ['$PyonkPage'],
  pyonk_audio_start: function(tune, file) {
    var audio = PyonkPage.audio;
    if (!audio.context) return 0;
    var run = {};
    audio.playing.set(tune, run);
    audio.context.resume();
    PyonkPage.tune(PyonkPage.text(file)).then(function(buffer) {
      if (audio.playing.get(tune) !== run) return;
      var source = audio.context.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.context.destination);
      source.onended = function() {
        if (audio.playing.get(tune) !== run) return;
        audio.playing.delete(tune);
        _pyonk_tune_ended(tune);
      };
      run.source = source;
      source.start();
    }, function(error) {
      console.info('pyonk: a tune cannot sound: ' + error);
      if (audio.playing.get(tune) !== run) return;
      audio.playing.delete(tune);
      _pyonk_tune_ended(tune);
    });
    return 1;
  },

  pyonk_audio_stop__deps: ['$PyonkPage'],
  pyonk_audio_stop: function(tune) {
    var run = PyonkPage.audio.playing.get(tune);
    PyonkPage.audio.playing.delete(tune);
    if (run && run.source) {
      run.source.onended = null;
      run.source.stop();
    }
  },

  pyonk_audio_silent__deps: ['$PyonkPage'],
  pyonk_audio_silent: function() {
    var audio = PyonkPage.audio;
    if (audio.context && audio.playing.size === 0) audio.context.suspend();
  },

  pyonk_page_schedule__deps: ['$PyonkPage'],
  pyonk_page_schedule: function(delay) {
    var page = PyonkPage;
    if (page.timeout !== null) clearTimeout(page.timeout);
    page.timeout = null;
    if (delay < 0) return;
    page.timeout = setTimeout(function() {
      page.timeout = null;
      _pyonk_timers_due();
    }, delay);
  },

  pyonk_page_paint_soon__deps: ['$PyonkPage'],
  pyonk_page_paint_soon: function() {
    PyonkPage.paintSoon();
  },

  pyonk_page_size_canvas__deps: ['$PyonkPage'],
  pyonk_page_size_canvas: function(cssWidth, cssHeight, width, height, pictureSet) {
    var page = PyonkPage;
    page.canvas.style.width = cssWidth + 'px';
    page.canvas.style.height = cssHeight + 'px';
    page.pictureSet = page.text(pictureSet);
    // A backing store sized again is cleared, even to the size it had.
    if (page.canvas.width === width && page.canvas.height === height) return;
    page.canvas.width = width;
    page.canvas.height = height;
  },

  pyonk_page_want_picture__deps: ['$PyonkPage'],
  pyonk_page_want_picture: function(name, file) {
    PyonkPage.loadPicture(PyonkPage.text(name), PyonkPage.text(file));
  },

  pyonk_page_open__deps: ['$PyonkPage'],
  pyonk_page_open: function(address) {
    window.open(new URL(PyonkPage.text(address), document.baseURI).href, '_blank', 'noopener');
  },

  pyonk_page_ended__deps: ['$PyonkPage'],
  pyonk_page_ended: function() {
    var page = PyonkPage;
    page.running = false;
    page.listeners.forEach(function(listener) {
      listener[0].removeEventListener(listener[1], listener[2], listener[3]);
    });
    page.listeners = [];
    if (page.audio.context) page.audio.context.close();
    Module['ended']();
  },
});
