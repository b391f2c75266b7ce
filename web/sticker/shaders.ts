// The sticker's two passes share one vertex program: the flat grid is rolled around a cylinder
// behind the fold line, then, for the shadow, laid back on the surface and offset.

/** How far below the face the shadow lies, in view depths. */
export const SHADOW_DEPTH = 0.9;
/** How strongly depth shrinks towards the centre of the view. */
export const PERSPECTIVE = 0.5;
const float = (value: number) => value.toFixed(2);

export const VERTEX_SHADER = `
attribute vec2 aGrid;
uniform vec4 uRect;        // the quad in element pixels: x, y, width, height
uniform vec2 uView;        // element width and height
uniform vec2 uOrigin;
uniform vec2 uDir;
uniform float uFold;       // fold line distance from uOrigin along uDir; very negative when flat
uniform float uRadius;
uniform float uMaxAngle;
uniform vec2 uTilt;        // lean about the x and y axes, radians
uniform float uShadow;     // 1 in the shadow pass
uniform vec2 uShadowOffset;
varying vec2 vUv;
varying vec3 vNormal;
varying float vLift;

void main() {
  vec2 p = uRect.xy + aGrid * uRect.zw;
  float along = dot(p - uOrigin, uDir);
  float into = uFold - along;
  vec3 pos = vec3(p, 0.0);
  vec3 normal = vec3(0.0, 0.0, 1.0);
  if (into > 0.0) {
    float angle = min(into / uRadius, uMaxAngle);
    float rest = into - angle * uRadius;
    float rolled = uFold - uRadius * sin(angle) - rest * cos(angle);
    float height = uRadius * (1.0 - cos(angle)) + rest * sin(angle);
    vec2 across = p - uOrigin - along * uDir;
    pos = vec3(uOrigin + across + rolled * uDir, height);
    normal = vec3(uDir * sin(angle), cos(angle));
  }
  vec2 centre = uView * 0.5;
  vec3 local = pos - vec3(centre, 0.0);
  float cx = cos(uTilt.x), sx = sin(uTilt.x), cy = cos(uTilt.y), sy = sin(uTilt.y);
  mat3 lean = mat3(cy, 0.0, -sy, 0.0, 1.0, 0.0, sy, 0.0, cy) * mat3(1.0, 0.0, 0.0, 0.0, cx, sx, 0.0, -sx, cx);
  local = lean * local;
  normal = lean * normal;
  float depth = max(uView.x, uView.y) * 2.0;
  vLift = pos.z;
  if (uShadow > 0.5) {
    local.xy += uShadowOffset * (1.0 + local.z / (uRadius * 2.0));
    local.z = -depth * ${float(SHADOW_DEPTH)};
  }
  float perspective = depth / (depth - local.z * ${float(PERSPECTIVE)});
  vec2 screen = centre + local.xy * perspective;
  gl_Position = vec4(screen.x / uView.x * 2.0 - 1.0, 1.0 - screen.y / uView.y * 2.0, -local.z / depth, 1.0);
  vUv = aGrid;
  vNormal = normal;
}
`;

export const FACE_SHADER = `
precision mediump float;
uniform sampler2D uArt;
uniform vec3 uBack;
uniform float uGloss;
uniform float uRoughness;
varying vec2 vUv;
varying vec3 vNormal;

void main() {
  vec4 art = texture2D(uArt, vUv);
  if (art.a < 0.01) discard;
  vec3 light = normalize(vec3(-0.35, -0.55, 0.76));
  vec3 normal = normalize(vNormal);
  bool front = normal.z >= 0.0;
  if (!front) normal = -normal;
  float diffuse = clamp(dot(normal, light) / light.z, 0.55, 1.15);
  vec3 colour;
  if (front) {
    colour = art.rgb / art.a * diffuse;
  } else {
    vec3 halfway = normalize(light + vec3(0.0, 0.0, 1.0));
    float shininess = mix(90.0, 4.0, uRoughness);
    float highlight = pow(max(dot(normal, halfway), 0.0), shininess) * uGloss * (1.0 - 0.6 * uRoughness);
    colour = uBack * (0.55 + 0.45 * diffuse) + vec3(highlight);
  }
  gl_FragColor = vec4(clamp(colour, 0.0, 1.0) * art.a, art.a);
}
`;

export const SHADOW_SHADER = `
precision mediump float;
uniform sampler2D uArt;
uniform vec3 uColour;
uniform float uOpacity;
uniform float uSoftness;
varying vec2 vUv;
varying float vLift;

void main() {
  // A lifted part casts a softer, fainter shadow.
  float fade = 1.0 / (1.0 + vLift / uSoftness);
  float alpha = texture2D(uArt, vUv).a * uOpacity * fade;
  gl_FragColor = vec4(uColour * alpha, alpha);
}
`;
