// A folder listing as the folder picker uses it: the folder, its parent and its sub-folders.

export interface FolderEntry {
  name: string;
  path: string;
}

export interface FolderListing {
  path: string;
  parent: string | null;
  folders: FolderEntry[];
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

export function folderListingOf(answer: unknown): FolderListing {
  const record = typeof answer === "object" && answer !== null ? (answer as Record<string, unknown>) : {};
  const entries = Array.isArray(record.entries) ? record.entries : [];
  const folders = entries.flatMap((entry): FolderEntry[] => {
    if (typeof entry !== "object" || entry === null) return [];
    const { name, path, is_dir: isDir } = entry as Record<string, unknown>;
    return isDir === true && text(path) !== "" ? [{ name: text(name) || text(path), path: text(path) }] : [];
  });
  const parent = text(record.parent);
  return { path: text(record.path), parent: parent === "" ? null : parent, folders };
}

/** Whether the listing has a parent to go up to. */
export const canGoUp = (listing: FolderListing | null) =>
  listing !== null && listing.parent !== null && listing.parent !== listing.path;
