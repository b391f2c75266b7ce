// The sizes an article picture can be generated in.

export const DEFAULT_IMAGE_SIZE = "2048x2048";

export const imageSizeOptions = [
  { value: "2048x2048", label: "方图 1:1" },
  { value: "2560x1440", label: "横图 16:9（封面）" },
  { value: "1440x2560", label: "竖图 9:16" },
] as const;
