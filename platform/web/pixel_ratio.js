// SDL sizes the canvas's pixels by the device's pixel ratio; the page may lower it (it caps the
// canvas's long side), so SDL asks the page.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    if (typeof Module['pixelRatio'] === 'function') return Module['pixelRatio']();
    return (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
  }
});
