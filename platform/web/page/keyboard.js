// What a touch device needs from the page to be played with fingers only: sound from the first
// touch, and its on-screen keyboard for the game's text field.
(function () {
  'use strict';
  var Orvikit = window.Orvikit = window.Orvikit || {};

  // Browsers let sound start only inside a user's gesture, and a touch's start is none: the
  // game's audio context is resumed at every end of a touch, click or key until it runs; then
  // the page stops listening, and listens again whenever the browser suspends it.
  var GESTURES = ['touchend', 'pointerup', 'click', 'keydown'];
  function audioContext() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }
  function resumeSound() {
    var context = audioContext();
    if (!context) return;
    if (!context.orvikitWatched) {
      context.orvikitWatched = true;
      context.addEventListener('statechange', function () {
        listen(context.state !== 'running' && context.state !== 'closed');
      });
    }
    if (context.state === 'running' || context.state === 'closed') listen(false);
    else context.resume().catch(function () {});
  }
  function listen(on) {
    GESTURES.forEach(function (type) {
      if (on) document.addEventListener(type, resumeSound, true);
      else document.removeEventListener(type, resumeSound, true);
    });
  }

  // The input over the game's text field. The child's tap lands on it, so the browser focuses
  // it inside the gesture and opens the keyboard (some open one for no other focus); the same
  // tap is handed on to the canvas, where the game attaches its field as for any tap. What the
  // keyboard commits reaches the game as typed text and its delete key as Backspace, through
  // the same way as a physical keyboard's, so the game's rules of typing apply alike; the
  // input itself keeps nothing.
  var canvas = null, input = null, area = null;
  var lastTouch = -Infinity;
  var COMPAT_MOUSE_MS = 1000;  // mouse events a browser makes up after a touch come within this

  function type(text) {
    if (text && window.Module && Module.ccall) Module.ccall('orvikit_type', null, ['string'], [text]);
  }

  function handOnTouch(e) {
    lastTouch = performance.now();
    try {
      canvas.dispatchEvent(new TouchEvent(e.type, {
        bubbles: true, cancelable: true, touches: Array.from(e.touches),
        targetTouches: Array.from(e.targetTouches), changedTouches: Array.from(e.changedTouches)
      }));
    } catch (error) {
      console.warn('Orvikit: a touch on the text field could not reach the game: ' + error);
    }
  }
  // A mouse's press and moves; its release reaches the game from the document by itself.
  function handOnMouse(e) {
    if (performance.now() - lastTouch < COMPAT_MOUSE_MS) return;
    canvas.dispatchEvent(new MouseEvent(e.type, e));
  }

  function place(where) {
    area = where;
    if (!area) {
      input.blur();
      input.classList.remove('shown');
      return;
    }
    var box = canvas.getBoundingClientRect();
    input.style.left = box.left + area.x + 'px';
    input.style.top = box.top + area.y + 'px';
    input.style.width = area.width + 'px';
    input.style.height = area.height + 'px';
    input.classList.add('shown');
    // The game let go of its field: the keyboard goes too.
    if (!area.attached && document.activeElement === input) input.blur();
  }

  function startTyping() {
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (t) {
      input.addEventListener(t, handOnTouch);
    });
    input.addEventListener('mousedown', handOnMouse);
    input.addEventListener('mousemove', handOnMouse);
    input.addEventListener('beforeinput', function (e) {
      if (e.inputType === 'insertCompositionText') return;  // the word being composed stays in the input
      e.preventDefault();
      if (e.inputType === 'insertText' || e.inputType === 'insertReplacementText' ||
          e.inputType === 'insertFromPaste')
        type(e.data || (e.dataTransfer && e.dataTransfer.getData('text/plain')));
      else if (e.inputType === 'deleteContentBackward' && window.Module && Module._orvikit_backspace)
        Module._orvikit_backspace();
      else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph')
        input.blur();
    });
    // The end of a composition commits its word.
    input.addEventListener('compositionend', function (e) {
      type(e.data);
      input.value = '';
    });
    // A browser that cannot cancel the input's change: whatever came in is taken out again.
    input.addEventListener('input', function (e) {
      if (e.isComposing || !input.value) return;
      type(input.value);
      input.value = '';
    });
    // The field moves with the canvas.
    window.addEventListener('resize', function () { if (area) place(area); });
  }

  Orvikit.keyboard = {
    place: function (where) { if (input) place(where); },
    start: function (theCanvas, theInput) {
      canvas = theCanvas;
      input = theInput;
      listen(true);
      startTyping();
    }
  };
})();
