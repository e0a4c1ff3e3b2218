// The offline copy: the build's files are cached on the first visit and served from the cache
// afterwards, so the game starts without a network. A new build (a new version below) replaces them:
// its files are fetched past every cache on the way, the browser's (cache: "reload") and a caching
// host's or proxy's (the version in the query), so a host that keeps files for a long time cannot
// hand the old release's files to the new release's copy.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "twisty-" + VERSION;

async function fetchFresh(name) {
  const url = new URL(name, self.location);
  url.searchParams.set("v", VERSION);
  const res = await fetch(url, { cache: "reload" });
  if (!res.ok) throw new Error(`${name}: HTTP ${res.status}`);
  return res;
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((c) => Promise.all(FILES.map((name) => fetchFresh(name).then((res) => c.put(name, res)))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("twisty-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  // The page itself is matched without its query (?lang=...).
  const key = req.mode === "navigate" ? "./" : req;
  event.respondWith(
    caches.open(CACHE).then((c) => c.match(key, { ignoreSearch: req.mode === "navigate" }).then((hit) => hit || fetch(req))));
});
