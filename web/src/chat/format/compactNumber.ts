function withSuffix(value: number, suffix: string): string {
  return `${value.toFixed(1).replace(/\.0$/, "")}${suffix}`;
}

/** Token counts in short form: 950, 1.5k, 2k, 1.2M. */
export function compactNumber(n: number): string {
  if (n < 1_000) return String(n);
  if (n < 1_000_000) return withSuffix(n / 1_000, "k");
  return withSuffix(n / 1_000_000, "M");
}
