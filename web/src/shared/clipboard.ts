// Copying text for the user: through the clipboard, and where a view asks for it,
// through a hidden text field and the copy command when the clipboard refuses.

/** Writes plain text to the clipboard; a refusal is ignored. */
export async function copyText(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}

function copyThroughField(text: string): boolean {
  const field = document.createElement("textarea");
  field.value = text;
  field.setAttribute("readonly", "");
  field.style.position = "fixed";
  field.style.opacity = "0";
  document.body.append(field);
  field.select();
  try {
    return document.execCommand("copy");
  } finally {
    field.remove();
  }
}

/** Copies a text through the clipboard, else through a hidden text field and the copy command. */
export async function copyTextWithFallback(text: string): Promise<boolean> {
  return (await copyText(text)) || copyThroughField(text);
}
