// The two ways the administration pages word a failure.

/** The error's message alone. */
export function errorMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** "Error: " and the message, as a thrown error reads. */
export function errorText(error: unknown): string {
  return `Error: ${errorMessage(error)}`;
}
