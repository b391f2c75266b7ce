// The stand-in's chat routes as a client of the node side uses them: a new conversation, and the
// time the stand-in takes to send an answer to a client that does nothing but read it.

/** A new conversation in the stand-in at `url`; its id. */
export async function newThread(url, title) {
  const answer = await fetch(`${url}/api/threads`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ title, bound_skill: "", work_dir: "", parent_id: null }),
  });
  return (await answer.json()).id;
}

/** Milliseconds the stand-in at `url` takes to send its answer to `message` in `thread`, read and dropped. */
export async function streamOnly(url, thread, message) {
  const started = Date.now();
  const answer = await fetch(`${url}/api/chat`, {
    method: "POST",
    headers: { "Content-Type": "application/json", Accept: "text/event-stream" },
    body: JSON.stringify({ thread_id: thread, message, context_items: [], attachments: [] }),
  });
  if (!answer.ok || !answer.body) throw new Error(`POST /api/chat answered ${answer.status}`);
  for await (const _chunk of answer.body);
  return Date.now() - started;
}
