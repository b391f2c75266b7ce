// The ways the client reads an answer. Each method of the client follows one of
// them; the error texts are the ones the pages show.

import { HttpError } from "./httpError";
import { readDetail } from "./detail";
import { fieldOf } from "./json";

/** "<status> <reason phrase>", e.g. "404 Not Found". */
export function statusWithReason(answer: Response): string {
  return `${answer.status} ${answer.statusText}`;
}

/** A failure throws "<status> <reason>"; otherwise the body parsed as JSON. */
export async function read(request: Promise<Response>): Promise<unknown> {
  const answer = await request;
  if (!answer.ok) throw new HttpError(answer.status, statusWithReason(answer));
  return answer.json();
}

/** As read, and only field `name` of the answer. */
export async function readField(request: Promise<Response>, name: string): Promise<unknown> {
  return fieldOf(await read(request), name);
}

/** As readField, with the fallback when the field is absent or empty. */
export async function readFieldOr(request: Promise<Response>, name: string, fallback: unknown): Promise<unknown> {
  const value = await readField(request, name);
  return value === undefined || value === null || value === "" ? fallback : value;
}

/** A failure throws the status number alone; the body is not read. */
export async function plainWrite(request: Promise<Response>): Promise<void> {
  const answer = await request;
  if (!answer.ok) throw new HttpError(answer.status, String(answer.status));
}

/** A failure throws the status number alone; otherwise the body as text. */
export async function readText(request: Promise<Response>): Promise<string> {
  const answer = await request;
  if (!answer.ok) throw new HttpError(answer.status, String(answer.status));
  return answer.text();
}

/** A failure throws "<status> <reason>"; the body is not read. */
export async function plainWriteWithReason(request: Promise<Response>): Promise<void> {
  const answer = await request;
  if (!answer.ok) throw new HttpError(answer.status, statusWithReason(answer));
}

/** The status is not looked at; only a network failure throws. */
export async function sendOnly(request: Promise<Response>): Promise<void> {
  await request;
}

/** A failure throws the answer's body text; otherwise the body parsed as JSON. */
export async function readWithTextError(request: Promise<Response>): Promise<unknown> {
  const answer = await request;
  if (!answer.ok) throw new HttpError(answer.status, await answer.text());
  return answer.json();
}

/** A failure throws the route's own text for the status; the body is not read. */
export async function writeWithOwnError(request: Promise<Response>, failure: (status: number) => string): Promise<void> {
  const answer = await request;
  if (!answer.ok) throw new HttpError(answer.status, failure(answer.status));
}

/**
 * A failure throws the answer's JSON `detail`, or the route's own text for the
 * status when there is none (an unreadable body has none); otherwise the body
 * parsed as JSON.
 */
export async function readWithDetailError(
  request: Promise<Response>,
  failure: (status: number) => string,
): Promise<unknown> {
  const answer = await request;
  if (!answer.ok) throw new HttpError(answer.status, (await readDetail(answer)) ?? failure(answer.status));
  return answer.json();
}
