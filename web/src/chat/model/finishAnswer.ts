import type { AssistantMessage, GeneratedImage, Step, Turn } from "./types";

export const IMAGE_INTERRUPTED_TEXT = "生成中断";

const interrupted = (step: Step): Step =>
  step.state === "running" || step.state === "thinking" ? { ...step, state: "interrupted" } : step;

const unfinishedImage = (image: GeneratedImage): GeneratedImage =>
  image.status === "done" ? image : { ...image, status: "error", error: image.error || IMAGE_INTERRUPTED_TEXT };

function finishTurn(turn: Turn): Turn {
  return {
    ...turn,
    textDone: true,
    steps: turn.steps.map(interrupted),
    images: turn.images.map(unfinishedImage),
  };
}

/** The answer once its stream is over, however it ended: nothing is left running. */
export function finishAnswer(message: AssistantMessage): AssistantMessage {
  return { ...message, streaming: false, turns: message.turns.map(finishTurn) };
}

/** True when the answer holds no text and no step. */
export function isEmptyAnswer(message: AssistantMessage): boolean {
  return message.turns.every((turn) => turn.text === "" && turn.steps.length === 0);
}
