// Which names a file may be stored under. The real server may run on Windows, whose file
// systems refuse some names and read others as another file or a device, so the stand-in
// refuses them too: a name is one that every platform stores and reads back as itself.

// Control characters (line breaks among them), and the marks that turn the direction of text
// and would show a name other than the one stored.
const UNSEEN = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u2028\u2029\u202a-\u202e\u2066-\u2069]/u;
// Characters Windows keeps for paths and patterns: "\" and ":" would name another folder or a drive.
const RESERVED_CHARACTERS = /[<>:"\\|?*]/;
// Device names, whatever follows their first dot: "nul.txt" is the device too.
const DEVICE = /^(con|prn|aux|nul|com[0-9¹²³]|lpt[0-9¹²³])$/i;

/** One part of a path: not empty, "." or "..", nothing unseen or reserved, no trailing dot or space, no device. */
export function isStorableName(name: string): boolean {
  if (name === "" || name === "." || name === "..") return false;
  if (UNSEEN.test(name) || RESERVED_CHARACTERS.test(name) || /[. ]$/.test(name)) return false;
  const stem = name.split(".")[0]!.trimEnd();
  return !DEVICE.test(stem);
}

/** A relative path ("/" between its parts) whose every part may be stored. */
export const isStorablePath = (relPath: string): boolean => relPath.split("/").every(isStorableName);
