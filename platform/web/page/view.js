// The game's view on the screen: the canvas kept at the design's 4:3 inside the visible part of
// the page, centred, and re-fitted whenever that changes (a resize, a turned device, a phone's
// toolbar coming and going); its pixels at the device's pixel ratio, with the long side capped;
// the WebGL context that a browser may take away and give back; the fullscreen control; the
// picture that asks to turn a phone held upright; and the store link, which needs the internet.
(function () {
  'use strict';
  var Orvikit = window.Orvikit = window.Orvikit || {};

  var ASPECT = 4 / 3;
  var LONGEST = 2560;          // pixels on the canvas's long side at most
  var RELOAD_AFTER_MS = 5000;  // a lost context that is not back by then, on a shown page, is gone
  var canvas = null;

  // The visible part of the page in CSS pixels: the visual viewport where there is one, which
  // leaves out a phone's toolbars and an open on-screen keyboard's space.
  function visible() {
    var v = window.visualViewport;
    return v ? {width: v.width, height: v.height} : {width: window.innerWidth, height: window.innerHeight};
  }

  var fitted = '';
  // The largest 4:3 box in the visible page, in whole CSS pixels. SDL reads the canvas's size
  // on the window's resize event, so a change that the window itself does not announce is
  // announced to it.
  function fit(announce) {
    var v = visible();
    var width = Math.min(v.width, v.height * ASPECT);
    var height = Math.floor(width / ASPECT);
    width = Math.floor(height * ASPECT);
    var key = width + 'x' + height;
    if (key === fitted) return;
    fitted = key;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    placeFullscreen();
    askToTurn(v);
    if (announce) window.dispatchEvent(new Event('resize'));
  }

  // The pixels per CSS pixel the canvas gets: the device's ratio (zoom included), lower where
  // the long side would pass the cap.
  function pixelRatio() {
    var ratio = window.devicePixelRatio || 1;
    if (!canvas) return ratio;
    var box = canvas.getBoundingClientRect();
    var longest = Math.max(box.width, box.height);
    return longest * ratio > LONGEST ? LONGEST / longest : ratio;
  }

  // A change of the pixel ratio without a resize (a window moved to another display) is
  // announced as one, so that SDL sizes the canvas's pixels again.
  function watchRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () {
      query.removeEventListener('change', changed);
      window.dispatchEvent(new Event('resize'));
      watchRatio();
    };
    query.addEventListener('change', changed);
  }

  // The browser library's tables of WebGL objects still name those of the lost context, which
  // the game's drawing lets go of as it is made anew: forgotten, they are not deleted through
  // the new context, which would warn of each as not its own. Their names are not used again.
  var GL_TABLES = ['textures', 'buffers', 'programs', 'shaders', 'framebuffers', 'renderbuffers', 'vaos'];
  function forgetLostObjects() {
    if (typeof GL === 'undefined') return;
    GL_TABLES.forEach(function (name) {
      var table = GL[name];
      if (table) for (var i = 0; i < table.length; ++i) table[i] = null;
    });
  }

  // Lost graphics pause the game; given back, the game makes its drawing anew. Only a context
  // that does not come back while the page is shown ends in the reload message.
  function watchContext(gone) {
    var lost = false, shownFor = 0, timer = null;
    var tick = function () {
      if (!lost) return;
      if (!document.hidden) shownFor += 500;
      if (shownFor >= RELOAD_AFTER_MS) {
        clearInterval(timer);
        gone();
      }
    };
    canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      lost = true;
      shownFor = 0;
      if (window.Module && Module._orvikit_graphics_lost) Module._orvikit_graphics_lost();
      clearInterval(timer);  // lost again before it came back: one count, not two
      timer = setInterval(tick, 500);
    });
    canvas.addEventListener('webglcontextrestored', function () {
      lost = false;
      clearInterval(timer);
      forgetLostObjects();
      if (!(window.Module && Module._orvikit_graphics_restored && Module._orvikit_graphics_restored())) gone();
    });
  }

  // A phone held upright shows the 4:3 picture at a third of its size: a picture over the page
  // asks to turn it, and the game waits paused beneath until it is turned. A tablet upright
  // keeps playing, its picture large enough.
  var PHONE_SIDE = 600;  // CSS pixels: a viewport whose short side is below this is a phone's
  var turned = null;
  function askToTurn(v) {
    var upright = v.height > v.width && v.width < PHONE_SIDE;
    if (upright === turned) return;
    turned = upright;
    document.getElementById('turn').hidden = !upright;
    if (window.Module && Module._orvikit_covered) Module._orvikit_covered(upright ? 1 : 0);
  }

  // The store link in a new tab; offline, a note says in words that it needs the internet.
  var NOTE_MS = 5000;
  var noteTimer = null;
  function openLink(url) {
    if (navigator.onLine !== false) {
      window.open(url, '_blank');
      return;
    }
    var note = document.getElementById('note');
    note.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(function () { note.hidden = true; }, NOTE_MS);
  }

  // The fullscreen control sits in the widest bar beside the picture, as large as the bar
  // allows down to a fingertip's size; where the bars are narrower still (none on a 4:3
  // screen), in the page's top right corner, a part of the design where no screen has a
  // control (the read-aloud speaker sits below it). It is hidden where there is no fullscreen,
  // or the page already fills the screen (fullscreen, or started as an installed app).
  var button = null;
  function canGoFullscreen() {
    var root = document.documentElement;
    if (!(root.requestFullscreen || root.webkitRequestFullscreen)) return false;
    if (document.fullscreenElement || document.webkitFullscreenElement) return false;
    if (window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches)
      return false;
    return true;
  }
  function placeFullscreen() {
    if (!button) return;
    var v = visible(), box = canvas.getBoundingClientRect();
    var side = (v.width - box.width) / 2, top = (v.height - box.height) / 2;
    var full = 44, least = 28;
    var bar = Math.max(side, top);
    var gap = Math.max(0, Math.min(6, (bar - least) / 2));
    var size = Math.min(full, bar - 2 * gap);
    var inBar = size >= least;
    if (!inBar) {
      size = full;
      gap = 6;
    }
    button.classList.toggle('shown', canGoFullscreen());
    button.style.width = button.style.height = size + 'px';
    button.style.padding = Math.round(size * 10 / full) + 'px';
    if (!inBar) {
      button.style.left = (v.width - size - gap) + 'px';
      button.style.top = gap + 'px';
    } else if (side >= top) {
      button.style.left = (v.width - side + (side - size) / 2) + 'px';
      button.style.top = gap + 'px';
    } else {
      button.style.left = (v.width - size - gap) + 'px';
      button.style.top = (top - size) / 2 + 'px';
    }
  }
  function startFullscreen(control) {
    button = control;
    button.addEventListener('click', function () {
      var root = document.documentElement;
      var asked = root.requestFullscreen ? root.requestFullscreen() : root.webkitRequestFullscreen();
      // The design is landscape; a phone that can lock its turning is held so.
      Promise.resolve(asked).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function (e) { console.warn('Orvikit: no fullscreen here: ' + e); });
    });
    document.addEventListener('fullscreenchange', placeFullscreen);
    document.addEventListener('webkitfullscreenchange', placeFullscreen);
  }

  Orvikit.view = {
    pixelRatio: pixelRatio,
    openLink: openLink,
    // Once the game runs: it hears whether the page asks to turn the phone.
    started: function () {
      if (turned && window.Module && Module._orvikit_covered) Module._orvikit_covered(1);
    },
    // Fits `theCanvas` now and from now on; `gone` says so on the page when the graphics are
    // gone for good.
    start: function (theCanvas, gone) {
      canvas = theCanvas;
      startFullscreen(document.getElementById('fullscreen'));
      fit(false);
      // Before SDL's own listener, which was not added yet: SDL reads the size fitted here.
      window.addEventListener('resize', function () { fit(false); });
      if (window.visualViewport) window.visualViewport.addEventListener('resize', function () { fit(true); });
      window.addEventListener('orientationchange', function () { fit(true); });
      watchRatio();
      watchContext(gone);
    }
  };
})();
