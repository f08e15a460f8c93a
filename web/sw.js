// Keeps a copy of the game so the installed app starts without a network. The build writes
// its own hash over the placeholder below: a new build is a new worker, which fetches the new
// files into a cache of its own and then drops the old one, so a phone never mixes the page
// of one build with the wasm of another.
const BUILD = "@RIDGELINE_BUILD@";
const CACHE = "ridgeline-" + BUILD;
const FILES = [
  "index.html",
  "ridgeline.js",
  "ridgeline.wasm",
  "ridgeline.data",
  "manifest.webmanifest",
  "icon-192.png",
  "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      // Asked of the server again, never taken from the HTTP cache unchecked: the copy kept
      // for offline play must be this build's.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("ridgeline-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

// The file of ours a request names ("index.html" for the app's own address), or null.
function ownFile(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  return FILES.includes(name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  const name = ownFile(event.request);
  if (!name) return;  // not ours: the browser fetches it as usual
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(name).then((hit) => hit || fetch(event.request))
    )
  );
});
