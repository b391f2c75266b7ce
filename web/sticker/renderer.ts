// Draws the sticker with WebGL: its shadow first, then the rolled face and back.
import type { Rect, StickerArt } from "./art";
import { rgbOf } from "./colour";
import type { Fold } from "./peel";
import { FACE_SHADER, SHADOW_SHADER, VERTEX_SHADER } from "./shaders";
import type { StickerSettings } from "./settings";

export interface Frame {
  view: { width: number; height: number };
  fold: Fold | null;
  radius: number;
  /** Extra roll of the flap (the wind), radians. */
  flutter: number;
  tilt: { x: number; y: number };
  settings: StickerSettings;
}

interface Pass {
  program: WebGLProgram;
  uniforms: Map<string, WebGLUniformLocation | null>;
  grid: number;
}

const FLAT = -1e6;

function compile(gl: WebGLRenderingContext, type: number, source: string): WebGLShader {
  const shader = gl.createShader(type);
  if (!shader) throw new Error("WebGL could not create a shader");
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(`sticker shader: ${gl.getShaderInfoLog(shader)}`);
  return shader;
}

function link(gl: WebGLRenderingContext, fragment: string): Pass {
  const program = gl.createProgram();
  if (!program) throw new Error("WebGL could not create a program");
  gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, VERTEX_SHADER));
  gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, fragment));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(`sticker program: ${gl.getProgramInfoLog(program)}`);
  return { program, uniforms: new Map(), grid: gl.getAttribLocation(program, "aGrid") };
}

/** A grid of columns × rows cells over the unit square, as vertices and triangle indices. */
function grid(columns: number, rows: number): { vertices: Float32Array; indices: Uint16Array } {
  const vertices = new Float32Array((columns + 1) * (rows + 1) * 2);
  for (let row = 0, i = 0; row <= rows; row++) {
    for (let column = 0; column <= columns; column++) {
      vertices[i++] = column / columns;
      vertices[i++] = row / rows;
    }
  }
  const indices = new Uint16Array(columns * rows * 6);
  for (let row = 0, i = 0; row < rows; row++) {
    for (let column = 0; column < columns; column++) {
      const a = row * (columns + 1) + column;
      const b = a + columns + 1;
      indices.set([a, b, a + 1, a + 1, b, b + 1], i);
      i += 6;
    }
  }
  return { vertices, indices };
}

export class StickerRenderer {
  private readonly gl: WebGLRenderingContext;
  private readonly face: Pass;
  private readonly shadow: Pass;
  private readonly vertices: WebGLBuffer | null;
  private readonly indices: WebGLBuffer | null;
  private readonly textures: { face: WebGLTexture | null; shadow: WebGLTexture | null };
  private indexCount = 0;
  private columns = 0;
  private art: StickerArt | null = null;

  /** Throws when the canvas has no WebGL. */
  constructor(canvas: HTMLCanvasElement) {
    const gl = canvas.getContext("webgl", { alpha: true, premultipliedAlpha: true, antialias: true, depth: true, preserveDrawingBuffer: true });
    if (!gl) throw new Error("WebGL is not available");
    this.gl = gl;
    this.face = link(gl, FACE_SHADER);
    this.shadow = link(gl, SHADOW_SHADER);
    this.vertices = gl.createBuffer();
    this.indices = gl.createBuffer();
    this.textures = { face: gl.createTexture(), shadow: gl.createTexture() };
  }

  /** Takes new art; the grid follows the quality's density and the sticker's proportions. */
  setArt(art: StickerArt, columns: number): void {
    const { gl } = this;
    this.art = art;
    this.upload(this.textures.face, art.face);
    this.upload(this.textures.shadow, art.shadow);
    if (columns !== this.columns) {
      const rows = Math.max(6, Math.round((columns * art.faceRect.height) / art.faceRect.width));
      const mesh = grid(columns, rows);
      gl.bindBuffer(gl.ARRAY_BUFFER, this.vertices);
      gl.bufferData(gl.ARRAY_BUFFER, mesh.vertices, gl.STATIC_DRAW);
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, this.indices);
      gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, mesh.indices, gl.STATIC_DRAW);
      this.indexCount = mesh.indices.length;
      this.columns = columns;
    }
  }

  draw(frame: Frame): void {
    const { gl, art } = this;
    gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
    gl.clearColor(0, 0, 0, 0);
    gl.clearDepth(1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    if (!art) return;
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);

    const { shadow, back } = frame.settings;
    gl.disable(gl.DEPTH_TEST);
    const towards = (shadow.angle * Math.PI) / 180;
    const distance = shadow.distance * art.scale;
    this.use(this.shadow, art.shadowRect, frame, this.textures.shadow);
    this.set(this.shadow, "uShadow", (u) => gl.uniform1f(u, 1));
    this.set(this.shadow, "uShadowOffset", (u) => gl.uniform2f(u, Math.cos(towards) * distance, Math.sin(towards) * distance));
    this.set(this.shadow, "uColour", (u) => gl.uniform3fv(u, rgbOf(shadow.color)));
    this.set(this.shadow, "uOpacity", (u) => gl.uniform1f(u, shadow.opacity));
    this.set(this.shadow, "uSoftness", (u) => gl.uniform1f(u, frame.radius * 3));
    gl.drawElements(gl.TRIANGLES, this.indexCount, gl.UNSIGNED_SHORT, 0);

    gl.enable(gl.DEPTH_TEST);
    gl.depthFunc(gl.LEQUAL);
    this.use(this.face, art.faceRect, frame, this.textures.face);
    this.set(this.face, "uShadow", (u) => gl.uniform1f(u, 0));
    this.set(this.face, "uBack", (u) => gl.uniform3fv(u, rgbOf(back.color)));
    this.set(this.face, "uGloss", (u) => gl.uniform1f(u, back.gloss));
    this.set(this.face, "uRoughness", (u) => gl.uniform1f(u, back.roughness));
    gl.drawElements(gl.TRIANGLES, this.indexCount, gl.UNSIGNED_SHORT, 0);
  }

  private use(pass: Pass, rect: Rect, frame: Frame, texture: WebGLTexture | null): void {
    const { gl } = this;
    gl.useProgram(pass.program);
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertices);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, this.indices);
    gl.enableVertexAttribArray(pass.grid);
    gl.vertexAttribPointer(pass.grid, 2, gl.FLOAT, false, 0, 0);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, texture);
    const { fold } = frame;
    this.set(pass, "uArt", (u) => gl.uniform1i(u, 0));
    this.set(pass, "uRect", (u) => gl.uniform4f(u, rect.x, rect.y, rect.width, rect.height));
    this.set(pass, "uView", (u) => gl.uniform2f(u, frame.view.width, frame.view.height));
    this.set(pass, "uOrigin", (u) => gl.uniform2f(u, fold?.origin.x ?? 0, fold?.origin.y ?? 0));
    this.set(pass, "uDir", (u) => gl.uniform2f(u, fold?.dir.x ?? 1, fold?.dir.y ?? 0));
    this.set(pass, "uFold", (u) => gl.uniform1f(u, fold?.at ?? FLAT));
    this.set(pass, "uRadius", (u) => gl.uniform1f(u, frame.radius));
    this.set(pass, "uMaxAngle", (u) => gl.uniform1f(u, Math.min(Math.PI, frame.settings.peel.maxAngle + frame.flutter)));
    this.set(pass, "uTilt", (u) => gl.uniform2f(u, frame.tilt.x, frame.tilt.y));
  }

  private set(pass: Pass, name: string, apply: (location: WebGLUniformLocation | null) => void): void {
    if (!pass.uniforms.has(name)) pass.uniforms.set(name, this.gl.getUniformLocation(pass.program, name));
    apply(pass.uniforms.get(name) ?? null);
  }

  private upload(texture: WebGLTexture | null, image: HTMLCanvasElement): void {
    const { gl } = this;
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, image);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  }
}
