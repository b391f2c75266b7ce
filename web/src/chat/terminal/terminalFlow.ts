// Flow control of the terminal socket. Output the emulator has not yet parsed is
// counted, and the server is asked to pause once too much waits and to resume once
// the emulator has caught up, so a program that prints without end waits for the
// page. Input goes out in pieces small enough for the server to take, and input
// beyond what may wait unsent in the socket is refused with a note rather than lost.

/** Unparsed output above which the server is asked to pause, and below which to resume. */
export const OUTPUT_HIGH = 1 << 20;
export const OUTPUT_LOW = 128 << 10;
/** The most input (in UTF-16 code units) one input frame carries. */
export const INPUT_PIECE = 64 << 10;
/** The most input that may wait unsent in the socket. */
export const INPUT_QUEUE_LIMIT = 4 << 20;

/** Counts output handed to the emulator; `signal` is told when the server should pause (true) or resume (false). */
export function outputFlow(signal: (pause: boolean) => void) {
  let unparsed = 0;
  let paused = false;
  return {
    received(bytes: number) {
      unparsed += bytes;
      if (!paused && unparsed > OUTPUT_HIGH) signal((paused = true));
    },
    parsed(bytes: number) {
      unparsed -= bytes;
      if (paused && unparsed < OUTPUT_LOW) signal((paused = false));
    },
  };
}

const isLowSurrogate = (code: number) => code >= 0xdc00 && code <= 0xdfff;

/** The input cut into pieces of at most `INPUT_PIECE` code units, never inside a surrogate pair. */
export function inputPieces(data: string): string[] {
  const pieces: string[] = [];
  for (let start = 0; start < data.length; ) {
    let end = Math.min(start + INPUT_PIECE, data.length);
    if (end < data.length && isLowSurrogate(data.charCodeAt(end))) end -= 1;
    pieces.push(data.slice(start, end));
    start = end;
  }
  return pieces;
}

/** Whether input of this length may join what already waits unsent (`unsent`, in bytes). */
export const inputFits = (unsent: number, length: number) => unsent + length <= INPUT_QUEUE_LIMIT;
