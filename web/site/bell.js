// The bell through Web Audio, as console/bell.h has it (facts.js). Browsers
// let a page make sound only after the student has done something, so the
// audio starts with the first key; it sleeps between bells.
import { kBell } from './facts.js';

let audio = null;
let bellsSounding = 0;

// Called on each key the student types; the first wakes the audio.
export function startAudio() {
  if (audio || typeof AudioContext !== 'function') return;
  try {
    audio = new AudioContext();
    audio.suspend();
  } catch (error) {
    audio = null;
  }
}

export function soundBell() {
  if (!audio) return;
  audio.resume();
  const start = audio.currentTime;
  const end = start + kBell.durationSeconds;
  const oscillator = new OscillatorNode(audio, { type: 'square', frequency: kBell.frequencyHz });
  const gain = new GainNode(audio, { gain: 0 });
  gain.gain.setValueAtTime(0, start);
  gain.gain.linearRampToValueAtTime(kBell.level, start + kBell.fadeSeconds);
  gain.gain.setValueAtTime(kBell.level, end - kBell.fadeSeconds);
  gain.gain.linearRampToValueAtTime(0, end);
  oscillator.connect(gain).connect(audio.destination);
  ++bellsSounding;
  oscillator.onended = () => {
    if (--bellsSounding === 0) audio.suspend();
  };
  oscillator.start(start);
  oscillator.stop(end);
}
