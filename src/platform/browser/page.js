// The page's side of the browser back ends (src/platform/browser/page.cpp): what the game asks the
// browser between frames. The page's own script (web/shell.js) keeps the state these read.
mergeInto(LibraryManager.library, {
  // A flush returns at once: the page's files reach the browser's storage by the page's own save of
  // the data folder at the end of the frame they changed in (saveDataFolder), not by suspending the
  // game in the middle of a write.
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    SYSCALLS.getStreamFromFD(fd);
    return 0;
  },
  // Yields to the browser until its next animation frame; a hidden page gets none, so there the game
  // waits a tenth of a second instead, as a phone app in the background idles. The game runs on from
  // the browser's callback, as the runtime's own callbacks run code: the game's exit ends it there.
  // (SDL's sound needs emscripten's autoResumeAudioContext and dynCall, through which its audio
  // callback feeds the game's mixer; they come in with this.)
  gh_page_wait_frame__deps: ['$Asyncify', '$autoResumeAudioContext', '$dynCall', '$callUserCallback'],
  gh_page_wait_frame: function () {
    var page = Module.goldenHourPage;
    // The first frame drawn, in ms since the page began to load (for the load benchmark).
    if (page.firstFrameMs === undefined) page.firstFrameMs = performance.now();
    return Asyncify.handleSleep(function (wakeUp) {
      var resume = function () { callUserCallback(wakeUp); };
      if (document.visibilityState === 'hidden') setTimeout(resume, 100);
      else requestAnimationFrame(resume);
    });
  },
  // The page's state, read each frame: presses of the browser's back, a restored WebGL context, the
  // safe area in CSS pixels, the device's tilt.
  gh_page_take_back_presses: function () {
    var page = Module.goldenHourPage;
    var n = page.backPresses;
    page.backPresses = 0;
    return n;
  },
  // A WebGL context given back is the same context with nothing in it: the names emscripten's tables
  // keep for the objects it held are forgotten (deleting one then asks nothing of the context), so is
  // what it remembers bound, and the extensions are enabled again, as on a new context.
  gh_page_take_context_restored__deps: ['$GL'],
  gh_page_take_context_restored: function () {
    var page = Module.goldenHourPage;
    if (!page.contextRestored) return 0;
    page.contextRestored = false;
    ['buffers', 'programs', 'framebuffers', 'renderbuffers', 'textures', 'shaders', 'vaos', 'queries',
      'samplers', 'transformFeedbacks', 'syncs'].forEach(function (table) {
      GL[table].fill(null);
    });
    var context = GL.currentContext;
    var gl = context.GLctx;
    gl.currentArrayBufferBinding = gl.currentElementArrayBufferBinding = 0;
    gl.currentPixelPackBufferBinding = gl.currentPixelUnpackBufferBinding = 0;
    gl.currentProgram = null;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
    return 1;
  },
  gh_page_context_lost: function () {
    return Module.goldenHourPage.contextLost ? 1 : 0;
  },
  gh_page_safe_area: function (out) {
    var inset = Module.goldenHourPage.safeArea();
    HEAPF32[(out >> 2) + 0] = inset.left;
    HEAPF32[(out >> 2) + 1] = inset.top;
    HEAPF32[(out >> 2) + 2] = inset.right;
    HEAPF32[(out >> 2) + 3] = inset.bottom;
    HEAPF32[(out >> 2) + 4] = window.devicePixelRatio || 1;
  },
  gh_page_tilt: function (out) {
    var tilt = Module.goldenHourPage.tilt;
    if (tilt === null) return 0;
    HEAPF32[out >> 2] = tilt;
    return 1;
  },
  gh_page_user_agent_platform: function () {
    var agent = navigator.userAgent;
    if (/Android/i.test(agent)) return 1;
    if (/iPhone|iPad|iPod/i.test(agent)) return 2;
    return 0;
  },
  // Copies the data folder into IndexedDB unless a copy is already under way (then once more after it).
  gh_page_save_data_folder: function () {
    Module.goldenHourPage.saveDataFolder();
  },
  gh_page_record_frame: function (gameMs, wholeMs) {
    var frames = Module.goldenHourPage.frames;
    frames.push([gameMs, wholeMs]);
    if (frames.length > 4000) frames.splice(0, frames.length - 4000);
  },
});
