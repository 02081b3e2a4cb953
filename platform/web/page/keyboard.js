// What a touch device needs from the page to be played with fingers only: sound from the first
// touch, and its on-screen keyboard for the game's text field.
(function () {
  'use strict';
  var Orvikit = window.Orvikit = window.Orvikit || {};

  // A default is prevented only where the event can be cancelled: the browser library prevents
  // it for every touch it hears, and a browser warns of each one that cannot be (a cancelled
  // touch, a touch while the page scrolls or is busy).
  var preventDefault = Event.prototype.preventDefault;
  Event.prototype.preventDefault = function () {
    if (this.cancelable) preventDefault.call(this);
  };

  // A resume of the audio context that has not ended when the game's end closes the context
  // fails; that is no fault, so it is not left uncaught. Any other failure stays one.
  if (window.AudioContext) {
    var resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function () {
      var context = this;
      return resume.call(context).catch(function (fault) {
        if (context.state !== 'closed') throw fault;
      });
    };
  }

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

  // The input over the game's text field. The child's tap lands on it and is handed on to the
  // canvas, where the game attaches its field as for any tap; the page focuses the input inside
  // the same gesture (which opens the keyboard; some devices open one for no other focus) only
  // when the tap ends where the game attaches its field, by the game's own rule: in its touch
  // area. No other focus is let stand (a browser moves a tap near the input onto it), and the
  // input lets go whenever the game's field is not attached, so that nothing is typed into a
  // field that does not take it. What the keyboard commits reaches the game as typed text and
  // its delete key as Backspace, through the same way as a physical keyboard's, so the game's
  // rules of typing apply alike; the input itself keeps nothing.
  var canvas = null, input = null, area = null;
  var lastTouch = -Infinity;
  var COMPAT_MOUSE_MS = 1000;  // mouse events a browser makes up after a touch come within this
  // The game attaches its field at its next frame after the tap: a focus whose field is not
  // attached by then is let go.
  var ATTACH_MS = 500;
  var focusing = false, focusedAt = -Infinity;

  // Whether a point of the page (CSS pixels) lies in the field's touch area, where the game
  // attaches it.
  function inField(x, y) {
    if (!area) return false;
    var box = canvas.getBoundingClientRect();
    var fx = x - box.left, fy = y - box.top;
    return fx >= area.x && fx <= area.x + area.width && fy >= area.y && fy <= area.y + area.height;
  }

  function focusInput() {
    focusing = true;
    input.focus({preventScroll: true});
    focusing = false;
    focusedAt = performance.now();
    setTimeout(letGoUnattached, ATTACH_MS);
  }

  function letGoUnattached() {
    if (document.activeElement === input && !(area && area.attached) &&
        performance.now() - focusedAt >= ATTACH_MS) {
      if (waiting.length) console.warn('Orvikit: the game did not take its field; what was typed is not kept');
      waiting = [];
      input.blur();
    }
  }

  // What was typed between the tap and the game's attaching its field (the game takes text only
  // into an attached field), handed on as soon as it attaches: nothing typed that soon is lost.
  var waiting = [];
  function hand(what) {
    if (!(window.Module && Module.ccall)) return;
    if (what === null) Module._orvikit_backspace();
    else Module.ccall('orvikit_type', null, ['string'], [what]);
  }
  function send(what) {
    if (area && area.attached) hand(what);
    else waiting.push(what);
  }
  function type(text) {
    if (text) send(text);
  }

  function handOnTouch(e) {
    lastTouch = performance.now();
    // The browser's own focus and made-up mouse events stay out; the page focuses the input.
    e.preventDefault();
    try {
      canvas.dispatchEvent(new TouchEvent(e.type, {
        bubbles: true, cancelable: true, touches: Array.from(e.touches),
        targetTouches: Array.from(e.targetTouches), changedTouches: Array.from(e.changedTouches)
      }));
    } catch (error) {
      console.warn('Orvikit: a touch on the text field could not reach the game: ' + error);
    }
    var ended = e.type === 'touchend' && e.touches.length === 0 && e.changedTouches[0];
    if (ended && inField(ended.clientX, ended.clientY)) focusInput();
  }
  // A mouse's press and moves; its release reaches the game from the document by itself, and
  // focuses the input where the game attaches its field.
  function handOnMouse(e) {
    if (performance.now() - lastTouch < COMPAT_MOUSE_MS) return;
    if (e.type === 'mousedown') e.preventDefault();
    canvas.dispatchEvent(new MouseEvent(e.type, e));
  }
  function mouseReleased(e) {
    if (performance.now() - lastTouch < COMPAT_MOUSE_MS || e.target !== input) return;
    if (inField(e.clientX, e.clientY)) focusInput();
  }

  function place(where) {
    area = where;
    if (area && area.attached) waiting.splice(0).forEach(hand);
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
    letGoUnattached();
  }

  function startTyping() {
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (t) {
      input.addEventListener(t, handOnTouch);
    });
    input.addEventListener('mousedown', handOnMouse);
    input.addEventListener('mousemove', handOnMouse);
    document.addEventListener('mouseup', mouseReleased, true);
    // Only the page's own focus stands, and only while the game's field takes what is typed.
    input.addEventListener('focus', function () {
      if (!focusing && !(area && area.attached)) input.blur();
    });
    input.addEventListener('beforeinput', function (e) {
      if (e.inputType === 'insertCompositionText') return;  // the word being composed stays in the input
      e.preventDefault();
      // Typing goes only where the game's field takes it: the input is not focused otherwise.
      if (!(area && area.attached) && performance.now() - focusedAt >= ATTACH_MS) {
        input.blur();
        return;
      }
      if (e.inputType === 'insertText' || e.inputType === 'insertReplacementText' ||
          e.inputType === 'insertFromPaste')
        type(e.data || (e.dataTransfer && e.dataTransfer.getData('text/plain')));
      else if (e.inputType === 'deleteContentBackward')
        send(null);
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
