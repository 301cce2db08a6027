// The game's sound in the page: clips as Web Audio buffers, two channels (music, and
// effects with their overlapping one-shots), each through its own gain. Browsers start
// sound only after the player touches the page: the context is made at once, suspended,
// and resumed on the first tap, click or key. One-shots asked for before that are
// dropped (they would all play at once on the first tap); a channel's clip started
// before it plays from its start then. A hidden page is silent until it is shown again.
Module.decantAudio = (function () {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return null;
  var context = new Context();
  var clips = {};
  var channels = [0, 1].map(function () {
    var gain = context.createGain();
    gain.connect(context.destination);
    return { gain: gain, source: null, clip: '', loop: false, startedAt: 0, heldAt: -1, ended: true };
  });
  var wasRunning = false;
  function resume() {
    if (context.state === 'running') return;
    context.resume().then(function () {
      wasRunning = true;
      ['pointerdown', 'touchend', 'keydown'].forEach(function (type) { document.removeEventListener(type, resume, true); });
    });
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) { document.addEventListener(type, resume, true); });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      context.suspend();
    } else if (wasRunning) {
      context.resume();
    }
  });
  function stopSource(channel) {
    if (!channel.source) return;
    channel.source.onended = null;
    try { channel.source.stop(); } catch (e) {}
    channel.source.disconnect();
    channel.source = null;
  }
  function startSource(channel, offset) {
    var buffer = clips[channel.clip];
    if (!buffer) return;
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = channel.loop;
    source.connect(channel.gain);
    source.onended = function () { if (channel.source === source) { channel.source = null; channel.ended = true; } };
    source.start(0, offset % buffer.duration);
    channel.source = source;
    channel.ended = false;
    channel.startedAt = context.currentTime - offset;
  }
  return {
    context: context,
    addClip: function (name, pointer, frames, rate) {
      var buffer = context.createBuffer(2, frames, rate);
      var left = buffer.getChannelData(0);
      var right = buffer.getChannelData(1);
      var samples = HEAPF32.subarray(pointer >> 2, (pointer >> 2) + frames * 2);
      for (var i = 0; i < frames; i++) {
        left[i] = samples[2 * i];
        right[i] = samples[2 * i + 1];
      }
      clips[name] = buffer;
      // A channel asked to play this clip before it existed starts it now.
      channels.forEach(function (channel) {
        if (channel.clip === name && channel.wanted && !channel.source && channel.heldAt < 0) startSource(channel, 0);
      });
    },
    play: function (id, name, loop) {
      var channel = channels[id];
      stopSource(channel);
      channel.clip = name;
      channel.loop = loop;
      channel.heldAt = -1;
      channel.wanted = true;
      channel.ended = false;  // also while the clip is still being made
      startSource(channel, 0);
    },
    oneShot: function (id, name, volume) {
      var buffer = clips[name];
      if (!buffer || context.state !== 'running') return;
      var source = context.createBufferSource();
      var gain = context.createGain();
      gain.gain.value = volume;
      source.buffer = buffer;
      source.connect(gain);
      gain.connect(channels[id].gain);
      source.onended = function () { gain.disconnect(); };
      source.start();
    },
    stop: function (id) {
      var channel = channels[id];
      stopSource(channel);
      channel.wanted = false;
      channel.heldAt = -1;
      channel.ended = true;
    },
    pause: function (id) {
      var channel = channels[id];
      if (!channel.source || channel.heldAt >= 0) return;
      channel.heldAt = context.currentTime - channel.startedAt;
      stopSource(channel);
    },
    unpause: function (id) {
      var channel = channels[id];
      if (channel.heldAt < 0) return;
      var offset = channel.heldAt;
      channel.heldAt = -1;
      startSource(channel, offset);
    },
    setGain: function (id, value) { channels[id].gain.gain.value = value; },
    // The channel's clip still sounds (or waits for the first tap to start).
    playing: function (id) {
      var channel = channels[id];
      return channel.wanted && !channel.ended;
    },
  };
})();
