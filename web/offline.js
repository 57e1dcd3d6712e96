// Puts the page's offline copy in place: the service worker caches every file of this build
// once the page has loaded, so that the next start works without a network, and replaces the
// copy when a new build is served. Browsers give a worker only to https pages (and 127.0.0.1):
// elsewhere the page plays as before, online.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  window.addEventListener('load', async () => {
    try {
      const registration = await navigator.serviceWorker.register('service_worker.js');
      // The browser looks for a new build on its own only now and then: each start asks, so a
      // build served today is the one the next start plays.
      if (navigator.onLine) await registration.update();
    } catch (error) {
      console.warn(`dartdojo: no offline copy (${error})`);
    }
  });
})();
