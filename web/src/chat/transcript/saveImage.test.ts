import { describe, expect, it } from "vitest";
import { imageFilterFor } from "./saveImage";

describe("imageFilterFor", () => {
  it.each([
    ["a.png", { name: "PNG Image", extensions: ["png"] }],
    ["photo.JPEG", { name: "JPEG Image", extensions: ["jpg", "jpeg"] }],
    ["x.jpg", { name: "JPEG Image", extensions: ["jpg", "jpeg"] }],
    ["x.webp", { name: "WebP Image", extensions: ["webp"] }],
    ["x.gif", { name: "GIF Image", extensions: ["gif"] }],
    ["x.svg", { name: "SVG Image", extensions: ["svg"] }],
    ["x.bmp", { name: "Image", extensions: ["bmp"] }],
    ["noext", { name: "PNG Image", extensions: ["png"] }],
  ])("%s", (name, filter) => {
    expect(imageFilterFor(name)).toEqual(filter);
  });
});
