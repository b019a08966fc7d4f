// SPDX-License-Identifier: MIT
// Keeps one build of the site for play without a network. At install it
// keeps what the game needs in a cache named after the build's content: the
// page, the module, the fonts, the tunes and the picture set that the page
// says it draws (or, for a new build, the sets the old one kept); any other
// file of the build is kept when first used. A page is
// served from its build's cache alone, so that it never mixes two builds: a
// file the network gives that is not this build's is not kept, and a picture
// that cannot be had is stood in for by the same picture of a set that is
// kept. A new build's worker waits, as workers do, until no page of the old
// build is open, and then drops the old build's cache.
'use strict';

// The build writes its name and files here: every file of the site by its
// path relative to this worker, with its SHA-256; which of them to keep at
// install; and the pictures of each set, in the same order in every set.
var BUILD = null;

var scope = self.registration.scope;
var scopePath = new URL(scope).pathname;
// The cache of this build of the site in this folder: a host may serve
// several sites, or several builds, under one origin.
var cachePrefix = 'pyonk ' + scope + ' ';
var cacheName = cachePrefix + BUILD.name;
// How long an install waits for the page to say which picture set it draws;
// a worker that the browser updates on its own hears from no page.
var SET_WAIT_MS = 5000;
var told = null;
var setTold = new Promise(function(resolve) { told = resolve; });

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function(byte) {
    return (byte + 0x100).toString(16).slice(1);
  }).join('');
}

// The file of this build at a path, fetched past the browser's HTTP cache,
// which may still hold another build's, and asked for again whole when what
// came back is not this build's (a host that dates its files to the second
// answers "not modified" for a file rebuilt within the second); otherwise
// the promise fails, and the response is not used.
function fetchOfBuild(file) {
  var address = new URL(file, scope).href;
  var attempt = function(mode) {
    return fetch(address, {cache: mode, credentials: 'same-origin'}).then(function(response) {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      return response.clone().arrayBuffer().then(function(bytes) {
        return crypto.subtle.digest('SHA-256', bytes);
      }).then(function(digest) { return hex(digest) === BUILD.files[file] ? response : null; });
    });
  };
  return attempt('no-cache').then(function(response) {
    return response || attempt('reload');
  }).then(function(response) {
    if (!response) throw new Error(file + ' is not of this build');
    return response;
  });
}

function keep(cache, file) {
  return fetchOfBuild(file).then(function(response) {
    return cache.put(new URL(file, scope).href, response.clone()).then(function() { return response; });
  });
}

// The same picture in another set that is kept, the larger sets first:
// drawn at the page's size, it only looks a little softer or sharper.
function standIn(cache, file) {
  var sets = Object.keys(BUILD.pictures).sort().reverse();
  var index = -1;
  sets.forEach(function(set) {
    if (index < 0) index = BUILD.pictures[set].indexOf(file);
  });
  if (index < 0) return Promise.resolve(undefined);
  return sets.reduce(function(found, set) {
    return found.then(function(response) {
      return response || cache.match(new URL(BUILD.pictures[set][index], scope).href);
    });
  }, Promise.resolve(undefined));
}

function serve(file) {
  return caches.open(cacheName).then(function(cache) {
    return cache.match(new URL(file, scope).href).then(function(kept) {
      if (kept) return kept;
      return keep(cache, file).catch(function(error) {
        return standIn(cache, file).then(function(response) {
          // Given as the asked file's own: Firefox refuses a picture whose
          // response names another address.
          if (response) return new Response(response.body, {status: 200, headers: response.headers});
          console.info('pyonk offline: ' + error.message);
          return Response.error();
        });
      });
    });
  });
}

function keepAll(cache, files) {
  return Promise.all(files.map(function(file) {
    return cache.match(new URL(file, scope).href).then(function(kept) {
      return kept || keep(cache, file);
    });
  }));
}

// The picture sets that an older build of the site kept here, which the
// visitor's screens drew.
function setsKeptBefore() {
  return caches.keys().then(function(names) {
    var older = names.filter(function(name) {
      return name.indexOf(cachePrefix) === 0 && name !== cacheName;
    });
    return Promise.all(older.map(function(name) {
      return caches.open(name).then(function(cache) { return cache.keys(); });
    }));
  }).then(function(lists) {
    var sets = {};
    lists.forEach(function(requests) {
      requests.forEach(function(request) {
        var file = new URL(request.url).pathname.slice(scopePath.length);
        Object.keys(BUILD.pictures).forEach(function(set) {
          if (BUILD.pictures[set].indexOf(file) >= 0) sets[set] = true;
        });
      });
    });
    return Object.keys(sets);
  });
}

// The page tells the worker, installing or running, which picture set it
// draws, once it has registered it; the set is kept beside the rest.
self.addEventListener('message', function(event) {
  var set = event.data && event.data.pictures;
  if (!BUILD.pictures.hasOwnProperty(set)) return;
  told(set);
  // Offline, the set is kept when next used: a kept one stands in meanwhile.
  event.waitUntil(caches.open(cacheName).then(function(cache) {
    return keepAll(cache, BUILD.pictures[set]);
  }).catch(function(error) { console.info('pyonk offline: ' + error.message); }));
});

self.addEventListener('install', function(event) {
  var timeout = new Promise(function(resolve) { setTimeout(resolve, SET_WAIT_MS); });
  event.waitUntil(caches.open(cacheName).then(function(cache) {
    var pictures = Promise.all([Promise.race([setTold, timeout]), setsKeptBefore()]).then(function(found) {
      var sets = found[1];
      if (found[0] !== undefined) sets.push(found[0]);
      if (sets.length === 0) sets.push('');
      return Promise.all(sets.map(function(set) { return keepAll(cache, BUILD.pictures[set]); }));
    });
    return Promise.all([keepAll(cache, BUILD.install), pictures]);
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf(cachePrefix) === 0 && name !== cacheName;
    }).map(function(name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || request.url.indexOf(scope) !== 0) return;
  var file = decodeURIComponent(new URL(request.url).pathname.slice(scopePath.length));
  if (file === '' || file.slice(-1) === '/') file += 'index.html';
  // What is not a file of this build is the network's business.
  if (!BUILD.files.hasOwnProperty(file)) return;
  event.respondWith(serve(file));
});
