// The pictures the renderer may ask for by kind and id.

const shape = (body: string) =>
  `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#2563eb" stroke-width="2">${body}</svg>`;

const ICONS: Record<string, string> = {
  star: shape('<path d="M12 3l2.8 5.7 6.2.9-4.5 4.4 1 6.2L12 17.3 6.5 20.2l1-6.2L3 9.6l6.2-.9z"/>'),
  check: shape('<path d="M4 12l5 5L20 6"/>'),
  flag: shape('<path d="M5 21V4h11l-2 4 2 4H5"/>'),
};

export function resourceSvg(kind: string, id: string): string | undefined {
  return kind === "icon" ? ICONS[id] : undefined;
}
