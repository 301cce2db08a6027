// Module.decantProbe(): the game's own description of what it shows (see SetPageProbe),
// read by the browser tests to find the tubes and buttons on the canvas.
Module.decantProbe = function () {
  return JSON.parse(UTF8ToString(Module._decant_probe()));
};
