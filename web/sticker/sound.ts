// The paper sounds of a peel, made from filtered noise; nothing is loaded.

let audio: AudioContext | null = null;

/** The page's audio context, created on the first press (browsers allow sound only after one). */
function context(): AudioContext | null {
  if (!audio && typeof AudioContext === "function") audio = new AudioContext();
  return audio;
}

/** A burst of band-passed noise: `length` seconds around `pitch` Hz. */
function burst(volume: number, length: number, pitch: number): void {
  const ctx = context();
  if (!ctx || volume <= 0) return;
  void ctx.resume?.();
  const samples = Math.ceil(ctx.sampleRate * length);
  const buffer = ctx.createBuffer(1, samples, ctx.sampleRate);
  const data = buffer.getChannelData(0);
  for (let i = 0; i < samples; i++) data[i] = (Math.random() * 2 - 1) * (1 - i / samples) ** 2;
  const source = ctx.createBufferSource();
  source.buffer = buffer;
  const filter = ctx.createBiquadFilter();
  filter.type = "bandpass";
  filter.frequency.value = pitch;
  filter.Q.value = 0.8;
  const gain = ctx.createGain();
  gain.gain.value = volume;
  source.connect(filter).connect(gain).connect(ctx.destination);
  source.start();
}

/** The rasp of paper coming off the surface. */
export const playPeel = (volume: number): void => burst(volume, 0.22, 2400);

/** The soft slap of the sticker landing flat again. */
export const playSnap = (volume: number): void => burst(volume * 0.8, 0.06, 900);
