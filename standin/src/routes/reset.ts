/** Puts a route module's in-memory data back to its seed. */
export type Reset = () => void;
