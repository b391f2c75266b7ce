// Names the view derives from the file's path.

export const baseName = (path: string) => path.replace(/\\/g, "/").split("/").pop() ?? path;

/** The picture's name: the file's name without ".infographic", else "infographic", with the format. */
export function pictureName(path: string, format: string): string {
  const stem = baseName(path).replace(/\.infographic$/i, "");
  return `${stem === "" ? "infographic" : stem}.${format}`;
}

/** The picture's place beside its source. */
export function pictureBeside(path: string, format: string): string {
  return /\.infographic$/i.test(path) ? path.replace(/\.infographic$/i, `.${format}`) : `${path}.${format}`;
}
