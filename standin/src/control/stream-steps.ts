// Streams that tests can hold: while a stream name is held, each event of such a stream waits for
// one step from the control route, so a test sees the page at every state the stream passes.

export type StepAction = "hold" | "step" | "release";

interface Gate {
  held: boolean;
  credits: number;
  waiting: Array<() => void>;
}

export class StreamSteps {
  private gates = new Map<string, Gate>();

  private gate(name: string): Gate {
    let gate = this.gates.get(name);
    if (!gate) this.gates.set(name, (gate = { held: false, credits: 0, waiting: [] }));
    return gate;
  }

  /** Resolves at once unless the stream is held; then on the next step. */
  pass(name: string): Promise<void> {
    const gate = this.gate(name);
    if (!gate.held) return Promise.resolve();
    if (gate.credits > 0) {
      gate.credits -= 1;
      return Promise.resolve();
    }
    return new Promise((done) => gate.waiting.push(done));
  }

  apply(name: string, action: StepAction): void {
    const gate = this.gate(name);
    if (action === "hold") gate.held = true;
    else if (action === "step") {
      const next = gate.waiting.shift();
      if (next) next();
      else gate.credits += 1;
    } else {
      gate.held = false;
      gate.credits = 0;
      gate.waiting.splice(0).forEach((done) => done());
    }
  }

  reset(): void {
    for (const name of this.gates.keys()) this.apply(name, "release");
    this.gates.clear();
  }
}
