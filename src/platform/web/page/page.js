// The page around the game: checks that the browser has what the game needs, shows the loading
// bar, puts a message on the page instead of ever leaving it blank, and starts soulspire.js.
(function () {
  'use strict';

  var byId = function (id) { return document.getElementById(id); };
  var lastErrors = []; // the game's last lines on standard error, for the message when it stops
  var stoppedShown = false;

  function escapeHtml(text) {
    return String(text).replace(/[&<>"]/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c];
    });
  }

  var page = {
    startMs: performance.now(),
    firstFrameMs: null,
    frames: 0,
    failed: false,
    loopStarted: false, // set by the game as its frame loop begins

    // A message that replaces the game: what happened and what the player can do. `lines` are
    // HTML written by this page, never text from elsewhere (that goes through `details`).
    fail: function (title, lines, details) {
      if (page.failed) return;
      page.failed = true;
      var html = '<h1>' + escapeHtml(title) + '</h1>';
      (lines || []).forEach(function (line) { html += '<p>' + line + '</p>'; });
      (details || []).forEach(function (line) { html += '<p><code>' + escapeHtml(line) + '</code></p>'; });
      byId('message').innerHTML = html;
      byId('message').style.display = 'flex';
      byId('loading').style.display = 'none';
    },

    // A line over the game that does not stop it (saves that cannot be kept, a copied message).
    notice: function (text, seconds) {
      var box = byId('notice');
      box.textContent = text;
      box.style.display = 'block';
      clearTimeout(page.noticeTimer);
      if (seconds) page.noticeTimer = setTimeout(function () { box.style.display = 'none'; }, seconds * 1000);
    },

    progress: function (fraction, text) {
      byId('bar').firstChild.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
      if (text) byId('status').textContent = text;
    },

    // Called by the game after every frame it drew; the first one ends the loading screen.
    frameDrawn: function () {
      page.frames += 1;
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now();
        byId('loading').style.display = 'none';
      }
    },

    // The game's loop has ended: it was asked to quit, or a scene could not load.
    stopped: function () {
      if (stoppedShown) return;
      stoppedShown = true;
      var errors = lastErrors.filter(function (line) { return /error/i.test(line); });
      if (errors.length) {
        page.fail('Soulspire stopped', ['A game file is missing or damaged. Reloading the page fetches the files again.'], errors);
      } else {
        page.fail('Soulspire has closed', ['Reload the page to play again.']);
      }
    },

    // The phone's share sheet where the browser has one; else the text goes to the clipboard and
    // a mail is opened.
    share: function (subject, body, mailto) {
      if (navigator.share) {
        navigator.share({ title: subject, text: body }).catch(function () {});
        return 1;
      }
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(subject + '\n\n' + body).then(function () {
          page.notice('The message is copied: paste it wherever you like.', 4);
        }, function () {});
      }
      window.open(mailto, '_blank', 'noopener');
      return 1;
    }
  };
  window.soulspirePage = page;

  // A module with one function whose body is a tail call (return_call): timed routines need them.
  var TAIL_CALL_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                        10, 6, 1, 4, 0, 18, 0, 11]);

  function browserProblem() {
    if (location.protocol === 'file:') {
      return ['Soulspire cannot start from a file',
              ['Browsers do not let a page opened from a file load the game\'s files.',
               'Serve the folder instead: run <code>bash scripts/play --web</code> and open the address it prints.']];
    }
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.validate !== 'function') {
      return ['This browser cannot run Soulspire',
              ['It has no WebAssembly. Use a current Chrome, Firefox, Safari or Samsung Internet.']];
    }
    if (!WebAssembly.validate(TAIL_CALL_PROBE)) {
      return ['This browser is too old for Soulspire',
              ['Its WebAssembly lacks tail calls (Chrome 112, Firefox 121 and Safari 18.2 have them). Please update the browser.']];
    }
    var probe = document.createElement('canvas');
    var gl = null;
    try { gl = probe.getContext('webgl') || probe.getContext('experimental-webgl'); } catch (e) { gl = null; }
    if (!gl) {
      return ['This browser cannot draw Soulspire',
              ['WebGL is missing or turned off. Turn on hardware acceleration in the browser\'s settings, or try another browser.']];
    }
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return null;
  }

  // The file packager reports "Downloading data... (loaded/total)" and then "" when done.
  function setStatus(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) {
      var loaded = Number(m[1]);
      var total = Number(m[2]);
      page.progress(total > 0 ? loaded / total : 0,
                    'Loading ' + (loaded / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB…');
    } else if (!text && !page.failed) {
      page.progress(1, 'Starting…');
    }
  }

  function keepErrorLine(text) {
    lastErrors.push(text);
    if (lastErrors.length > 6) lastErrors.shift();
    if (/^warning: the preferences file .* could not be used/.test(text)) {
      page.notice('Your saved progress was damaged and has been set aside; the game starts afresh.', 10);
    }
  }

  // A file of the game that failed to arrive (the data package or the program) ends in a message.
  window.addEventListener('error', function (event) {
    if (page.firstFrameMs !== null) return;
    var text = event.message || (event.error && String(event.error)) || 'unknown error';
    page.fail('Soulspire could not load', ['A game file could not be loaded or is damaged. Check the connection and reload the page.'], [text]);
  });

  // No scrolling, zooming or pull-to-refresh, also where touch-action is not enough (iOS Safari).
  var stop = function (event) { event.preventDefault(); };
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop);
  document.addEventListener('dblclick', stop);
  document.addEventListener('wheel', function (event) { if (event.ctrlKey) event.preventDefault(); }, { passive: false });

  // Browsers allow sound only after a touch; SDL's audio context waits for it too.
  var resumeAudio = function () {
    var sdl = window.Module && window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  };
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, true);
  });

  // On a phone the first touch also takes the page to full screen, without the browser's bars,
  // and holds it sideways where the browser allows; asked once, as either may be refused.
  var fullscreenAsked = false;
  document.addEventListener('touchend', function () {
    var root = document.documentElement;
    if (fullscreenAsked || !root.requestFullscreen || !matchMedia('(pointer: coarse)').matches) return;
    fullscreenAsked = true;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      return screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null;
    }).catch(function () {});
  }, true);

  var problem = browserProblem();
  if (problem) {
    page.fail(problem[0], problem[1]);
    return;
  }

  // ?scene=N and ?seed=N start the game as --scene and --seed do (the benchmark uses them).
  var query = new URLSearchParams(location.search);
  var programArguments = [];
  ['scene', 'seed'].forEach(function (name) {
    if (query.has(name)) programArguments.push('--' + name, query.get(name));
  });

  window.Module = {
    arguments: programArguments,
    canvas: byId('canvas'),
    soulspirePage: page,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); keepErrorLine(text); },
    setStatus: setStatus,
    onAbort: function (what) {
      page.fail('Soulspire stopped', ['The game could not start or has crashed. Reloading the page may help.'],
                [String(what)].concat(lastErrors));
    },
    // main() has returned: into the frame loop, or (without one) because the game could not start.
    postRun: [function () {
      if (!page.loopStarted) page.stopped();
    }]
  };

  var script = document.createElement('script');
  script.src = 'soulspire.js';
  script.async = true;
  script.onerror = function () {
    page.fail('Soulspire could not load', ['The game\'s program (soulspire.js) did not arrive. Check the connection and reload the page.']);
  };
  document.body.appendChild(script);
})();
