// The page's service worker, once the page is served: it keeps the page, its module and its
// pictures in the browser at the first visit and answers from them, so that the page opens with
// the network off. Each build lists its files with a version made from their contents: a new
// build is installed beside the old one, takes over, and the old files are dropped.
'use strict';
const CACHE = 'battlecalc-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
