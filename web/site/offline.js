// Makes the page playable offline once visited: it registers the site's
// service worker (service-worker.js says what it keeps and when), after the
// page has loaded, so that the worker's own downloads never delay the first
// screen.

// On the first visit the page fetched its lesson files before the worker
// could see them: the worker is told to keep those it does not hold yet.
async function keepFetchedFiles() {
  const registration = await navigator.serviceWorker.ready;
  const fetched = performance.getEntriesByType('resource')
      .filter((entry) => entry.initiatorType === 'fetch').map((entry) => entry.name);
  if (registration.active && fetched.length) registration.active.postMessage({ keep: fetched });
}

function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  const firstVisit = !navigator.serviceWorker.controller;
  navigator.serviceWorker.register('service-worker.js').then(() => {
    if (firstVisit) return keepFetchedFiles();
    return undefined;
  }).catch((error) => {
    // The page plays as before, only not offline.
    console.warn('The page cannot be kept for offline play:', error);
  });
}

if (document.readyState === 'complete') registerServiceWorker();
else window.addEventListener('load', registerServiceWorker);
