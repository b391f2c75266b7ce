let probe: CanvasRenderingContext2D | null = null;
const known = new Map<string, [number, number, number]>();

/** A CSS colour as red, green and blue from 0 to 1, resolved by the browser's own parser. */
export function rgbOf(colour: string): [number, number, number] {
  const seen = known.get(colour);
  if (seen) return seen;
  probe ??= document.createElement("canvas").getContext("2d", { willReadFrequently: true });
  if (!probe) return [0, 0, 0];
  probe.clearRect(0, 0, 1, 1);
  probe.fillStyle = "#000";
  probe.fillStyle = colour;
  probe.fillRect(0, 0, 1, 1);
  const [r = 0, g = 0, b = 0] = probe.getImageData(0, 0, 1, 1).data;
  const rgb: [number, number, number] = [r / 255, g / 255, b / 255];
  known.set(colour, rgb);
  return rgb;
}
