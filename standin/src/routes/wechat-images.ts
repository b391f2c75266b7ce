// The pictures the stand-in "generates" for article image markers: small PNGs in
// memory, one colour per prompt, in the aspect of the asked size.

import { createHash } from "node:crypto";
import { solidPng } from "./png";

export const IMAGE_SIZES: Readonly<Record<string, readonly [number, number]>> = {
  "2048x2048": [64, 64],
  "2560x1440": [96, 54],
  "1440x2560": [54, 96],
};
export const DEFAULT_IMAGE_SIZE = "2048x2048";

export const IMAGE_ROUTE = "/api/wechat/images";
const IMAGE_FOLDER = "/workspace/.korvel/wechat-images";

export interface GeneratedImage {
  name: string;
  path: string;
  url: string;
  bytes: Buffer;
}

function colourOf(prompt: string): [number, number, number] {
  const digest = createHash("sha256").update(prompt).digest();
  return [digest[0] ?? 0, digest[1] ?? 0, digest[2] ?? 0];
}

export class ImageStore {
  private readonly byPath = new Map<string, GeneratedImage>();
  private next = 1;

  generate(prompt: string, size: string): GeneratedImage {
    const [width, height] = IMAGE_SIZES[size] ?? IMAGE_SIZES[DEFAULT_IMAGE_SIZE]!;
    const name = `img-${String(this.next++).padStart(4, "0")}.png`;
    const image = { name, path: `${IMAGE_FOLDER}/${name}`, url: `${IMAGE_ROUTE}/${name}`, bytes: solidPng(width, height, colourOf(prompt)) };
    this.byPath.set(image.path, image);
    return image;
  }

  byName(name: string): GeneratedImage | undefined {
    return this.byPath.get(`${IMAGE_FOLDER}/${name}`);
  }

  byFilePath(path: string): GeneratedImage | undefined {
    return this.byPath.get(path);
  }

  delete(path: string): void {
    this.byPath.delete(path);
  }

  clear(): void {
    this.byPath.clear();
    this.next = 1;
  }
}
