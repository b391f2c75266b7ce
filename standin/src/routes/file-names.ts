// Which names a file may be stored under. The real server may run on Windows or Linux, whose
// file systems refuse some names and read others as another file or a device, so the stand-in
// refuses them too: a name is one that every platform stores and reads back as itself, and
// that a user sees when it is listed.

// Control characters (line breaks among them), and the marks that turn the direction of text
// and would show a name other than the one stored.
const UNSEEN = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u2028\u2029\u202a-\u202e\u2066-\u2069]/u;
// Characters Windows keeps for paths and patterns: "\" and ":" would name another folder or a drive.
const RESERVED_CHARACTERS = /[<>:"\\|?*]/;
// What no file system keeps as itself: half of a surrogate pair, and the code points Unicode
// keeps out of text (U+FFFE, U+FFFF and their kin).
const NOT_TEXT = /[\ud800-\udfff\p{Noncharacter_Code_Point}]/u;
// A name drawn as nothing: blanks, and the characters a font draws as nothing (the zero-width
// space, the Hangul fillers, the Mongolian vowel separator, the byte-order mark, a braille blank).
const BLANK_ONLY = /^[\p{White_Space}\p{Default_Ignorable_Code_Point}\u2800]+$/u;
// Device names, whatever follows their first dot: "nul.txt" is the device too.
const DEVICE = /^(con|prn|aux|nul|com[0-9¹²³]|lpt[0-9¹²³]|conin\$|conout\$|clock\$)$/i;
// The stricter of the two systems' limits, in bytes of UTF-8: Linux keeps 255 bytes for a name
// and 4,096 for a path with its terminating NUL, where Windows counts 255 and 32,767 UTF-16
// units, each at most three bytes of UTF-8 for one unit.
const NAME_BYTES = 255;
const PATH_BYTES = 4095;

const utf8Length = (text: string) => Buffer.byteLength(text, "utf8");

/**
 * One part of a path: not empty, "." or "..", nothing unseen, reserved or outside text, not
 * blank only and no byte-order mark first, no trailing dot or space, no device, within 255 bytes.
 */
export function isStorableName(name: string): boolean {
  if (name === "" || name === "." || name === "..") return false;
  if (UNSEEN.test(name) || RESERVED_CHARACTERS.test(name) || NOT_TEXT.test(name) || /[. ]$/.test(name)) return false;
  if (BLANK_ONLY.test(name) || name.startsWith("\ufeff") || utf8Length(name) > NAME_BYTES) return false;
  const stem = name.split(".")[0]!.trimEnd();
  return !DEVICE.test(stem);
}

/**
 * A relative path ("/" between its parts) whose every part may be stored, and which fits the
 * path limit once put below `root` (the folder it goes to, with its trailing "/").
 */
export const isStorablePath = (relPath: string, root = ""): boolean =>
  utf8Length(root + relPath) <= PATH_BYTES && relPath.split("/").every(isStorableName);
