// The page's service worker, once the page is served: it keeps the page, its module and its
// pictures in the browser at the first visit and answers from them, so that the page opens with
// the network off. Each build lists its files with a version made from their contents. A new
// build's files are fetched past the browser's HTTP cache, which may still hold the old ones, and
// kept all together or not at all. The new build then waits while a page runs the old one: that
// page says a new version is ready and, when the player asks, lets it take over and loads again,
// so that no page ever runs old and new files mixed. The old files are dropped once it has.
'use strict';
const CACHE = 'battlecalc-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  // addAll keeps every answer or none; a file that fails leaves this build out, the old one on.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: 'reload' })))
      .catch((error) => caches.delete(CACHE).then(() => { throw error; }))));
});

// The page asks for the new build when the player chooses to load it; with no page open it takes
// over at the next visit by itself.
self.addEventListener('message', (event) => {
  if (event.data === 'battlecalc-take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('battlecalc-') && name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Kept files first; the page's folder itself is its index.html; anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true })
    .then((kept) => kept || (request.mode === 'navigate' ? cache.match('index.html') : undefined))
    .then((kept) => kept || fetch(request))));
});
