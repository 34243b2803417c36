// The page around the game: checks that the browser can run it, loads the code and the data with a
// progress bar, keeps one copy of the game per site, brings the saved progress back from IndexedDB
// before the game starts and puts it there again when it changes, and hands the game what only the page
// sees (the browser's back, the device's tilt, the safe area, a lost WebGL context).
// `index.html?script=NAME` plays scenarios/NAME.scenario from the same site and reports each check.
'use strict';

(function () {
  var kDataFolder = '/save';
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var message = document.getElementById('message');
  var report = document.getElementById('report');
  var canvas = document.getElementById('canvas');
  var query = new URLSearchParams(location.search);
  var script = query.get('script');
  // `promo=FOLDER`: the cross-promotion's documents and media from that folder of the same site.
  var promo = query.get('promo');

  function say(text) {
    loading.hidden = true;
    loading.style.display = 'none';
    message.textContent = text;
    message.hidden = false;
  }

  function progress(fraction) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(fraction * 100)));
  }

  function reportLine(text) {
    console.log(text);
    if (script === null) return;
    report.hidden = false;
    report.textContent += text + '\n';
    report.scrollTop = report.scrollHeight;
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    say('Golden Hour needs WebGL 2, which this browser does not offer. Try a current Chrome, Firefox or Safari.');
    return;
  }

  // The page's state, read by the game each frame (src/platform/browser/page.js).
  var saving = false, saveAgain = false;
  var page = {
    backPresses: 0,
    contextLost: false,
    contextRestored: false,
    tilt: null,
    frames: [],  // [game ms, whole frame ms], the last few thousand (bench/web)
    safeArea: function () {
      var style = getComputedStyle(document.getElementById('safe-area'));
      return {
        left: parseFloat(style.paddingLeft) || 0,
        top: parseFloat(style.paddingTop) || 0,
        right: parseFloat(style.paddingRight) || 0,
        bottom: parseFloat(style.paddingBottom) || 0,
      };
    },
    saveDataFolder: function () {
      if (saving) {
        saveAgain = true;
        return;
      }
      saving = true;
      FS.syncfs(false, function (error) {
        saving = false;
        // A file the game replaced while this save read the folder: the folder is newer than this
        // save, so it is saved again.
        if (error && error.errno === 44) saveAgain = true;
        else if (error) console.error('Golden Hour: the progress could not be saved in this browser: ' + error);
        if (saveAgain) {
          saveAgain = false;
          page.saveDataFolder();
        }
      });
    },
  };

  // The browser's back goes to the entry the game keeps on top of the page, and is the back key.
  function keepHistoryEntry() {
    history.pushState({ goldenHour: true }, '');
  }
  window.addEventListener('popstate', function () {
    page.backPresses++;
    keepHistoryEntry();
  });

  // Tilt: the device turned like a steering wheel, whichever way the screen is turned.
  function onOrientation(e) {
    if (e.beta === null || e.gamma === null) return;
    var angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    page.tilt = angle === 90 ? e.beta : angle === -90 || angle === 270 ? -e.beta : e.gamma;
  }

  // What a browser grants only in answer to the player: the sound, full screen, the tilt's permission
  // (iOS). A touch is such an answer when it ends (its start is not), a click when the button goes
  // down, a key when it is pressed. The sound is started at each until it runs: a tap while the game
  // loads comes before there is any.
  var kGestures = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  var asked = false;
  function onGesture() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    if (asked) return;
    asked = true;
    var root = document.documentElement;
    if (matchMedia('(pointer: coarse)').matches && root.requestFullscreen && script === null)
      root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    if (typeof DeviceOrientationEvent !== 'undefined' && DeviceOrientationEvent.requestPermission) {
      DeviceOrientationEvent.requestPermission().then(function (answer) {
        if (answer === 'granted') window.addEventListener('deviceorientation', onOrientation);
      }).catch(function () {});
    }
  }
  kGestures.forEach(function (type) {
    window.addEventListener(type, onGesture, true);
  });
  if (typeof DeviceOrientationEvent !== 'undefined' && !DeviceOrientationEvent.requestPermission)
    window.addEventListener('deviceorientation', onOrientation);

  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();  // asks the browser to give the context back
    page.contextLost = true;
  });
  canvas.addEventListener('webglcontextrestored', function () {
    page.contextLost = false;
    page.contextRestored = true;
  });

  // A hidden or closing page may get no further frame: its progress goes to IndexedDB at once.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') page.saveDataFolder();
  });
  window.addEventListener('pagehide', function () {
    if (typeof FS !== 'undefined') page.saveDataFolder();
  });

  var args = ['--data-dir', kDataFolder];
  // `autoplay`: the autopilot plays the campaign (the browser's frame benchmark).
  if (query.has('autoplay')) args.push('--autoplay');
  if (promo !== null) args.push('--promo-folder', promo);
  var dependencies = 0;
  window.Module = {
    canvas: canvas,
    goldenHourPage: page,
    arguments: args,
    print: reportLine,
    // The game's log: its errors are the console's errors, the rest its warnings (stderr).
    printErr: function (text) {
      if (text.indexOf('[error]') === 0) console.error(text);
      else console.warn(text);
    },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) progress(Number(m[1]) / Number(m[2]));
    },
    monitorRunDependencies: function (left) {
      dependencies = Math.max(dependencies, left);
      if (left === 0) progress(1);
    },
    preRun: [function () {
      FS.mkdir(kDataFolder);
      FS.mount(IDBFS, {}, kDataFolder);
      addRunDependency('saved progress');
      FS.syncfs(true, function (error) {
        if (error) console.error('Golden Hour: the saved progress could not be read: ' + error);
        removeRunDependency('saved progress');
      });
    }],
    onRuntimeInitialized: function () {
      loading.style.display = 'none';
      keepHistoryEntry();
      window.goldenHourStarted = performance.now();
      Module.callMain(args);
    },
    onExit: function (code) {
      page.saveDataFolder();
      reportLine('Golden Hour ended with exit code ' + code);
      document.body.dataset.exitCode = String(code);
      // A page cannot close its own tab: the player is told how to play again.
      if (script === null) say('Golden Hour has ended. Reload the page to play again.');
    },
  };

  function loadGame() {
    var code = document.createElement('script');
    code.src = 'goldenhour.js';
    code.onerror = function () {
      say('Golden Hour could not be loaded. Check the connection and reload the page.');
    };
    document.body.appendChild(code);
  }

  function fetchScript(then) {
    if (script === null) return then();
    if (!/^[A-Za-z0-9_-]+$/.test(script)) return say('No such scenario: ' + script);
    fetch('scenarios/' + script + '.scenario').then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.text();
    }).then(function (text) {
      var path = '/scenarios/' + script + '.scenario';
      Module.preRun.push(function () {
        FS.mkdirTree('/scenarios');
        FS.writeFile(path, text);
      });
      args.push('--script', path);
      then();
    }).catch(function (error) {
      say('The scenario ' + script + ' could not be fetched: ' + error.message);
    });
  }

  // Two copies of the game writing one store would lose progress: a second tab says so and waits
  // for the first to close, then plays.
  function start() {
    message.hidden = true;
    loading.style.display = '';
    loading.hidden = false;
    fetchScript(loadGame);
    return new Promise(function () {});  // the lock is held for the life of the page
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('golden-hour', { ifAvailable: true }, function (lock) {
      if (lock) return start();
      say('Golden Hour is already open in another tab or window. Close it there to play here.');
      navigator.locks.request('golden-hour', start);
    });
  } else {
    start();
  }
})();
