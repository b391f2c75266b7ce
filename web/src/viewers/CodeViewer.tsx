// A text or code file on a fixed dark palette: highlighted, with line numbers for texts
// that are not too long, copying, and editing with saving.

import type { HLJSApi } from "highlight.js";
import { useDeferredValue, useEffect, useMemo, useState } from "react";
import { apiClient } from "../api";
import { useCopied } from "../shared/useCopied";
import { codeLanguageOf } from "./codeLanguage";
import { createHighlightCache, escapeHtml, loadHighlighter } from "./highlightCode";
import { lineNumbersOf } from "./lineNumbers";
import { textCache } from "./textCache";
import { useViewerText } from "./useViewerText";
import { LinesSkeleton, ViewerError } from "./ViewerStates";
import "./viewers.css";

export interface CodeViewerProps {
  path: string;
  revision: number;
  /** Without its own editing, where the host edits the file its own way. */
  readOnly?: boolean;
}

const highlightCache = createHighlightCache();

function useHighlighter(): HLJSApi | null {
  const [highlighter, setHighlighter] = useState<HLJSApi | null>(null);
  useEffect(() => {
    let current = true;
    void loadHighlighter().then((loaded) => current && setHighlighter(() => loaded));
    return () => {
      current = false;
    };
  }, []);
  return highlighter;
}

const HEADER_BUTTON = "rounded-xs px-2 py-0.5 text-[12px] text-[#c9c4bc] hover:bg-white/10 disabled:opacity-50";

function CodeEditor({ path, revision, text, onDone }: CodeViewerProps & { text: string; onDone(saved: string | null): void }) {
  const [draft, setDraft] = useState(text);
  const [saving, setSaving] = useState(false);
  const [failed, setFailed] = useState(false);
  const save = async () => {
    setSaving(true);
    setFailed(false);
    try {
      await apiClient.fsWrite(path, draft);
      textCache.update(path, revision, draft);
      onDone(draft);
    } catch {
      setFailed(true);
      setSaving(false);
    }
  };
  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <div className="flex items-center justify-end gap-2 border-b border-white/10 px-3 py-1.5">
        {failed && <span className="mr-auto text-[12px] text-[#f28b82]">保存失败</span>}
        <button type="button" className={HEADER_BUTTON} disabled={saving} onClick={() => onDone(null)}>
          取消
        </button>
        <button type="button" className={HEADER_BUTTON} disabled={saving} onClick={() => void save()}>
          {saving ? "保存中…" : "保存"}
        </button>
      </div>
      <textarea
        aria-label={`编辑 ${path}`}
        className="min-h-0 flex-1 resize-none bg-transparent p-3 font-mono text-[12.5px] leading-[1.6] text-[#e6e1d9] outline-none"
        spellCheck={false}
        value={draft}
        onChange={(event) => setDraft(event.target.value)}
      />
    </div>
  );
}

export default function CodeViewer({ path, revision, readOnly = false }: CodeViewerProps) {
  const { text, error, show } = useViewerText(path, revision);
  const [editing, setEditing] = useState(false);
  const [copied, copy] = useCopied(1_200);
  const highlighter = useHighlighter();
  const language = codeLanguageOf(path);
  const shown = useDeferredValue(text);

  const html = useMemo(() => {
    if (shown === null) return "";
    return highlighter ? highlightCache(highlighter, { path, revision, language }, shown) : escapeHtml(shown);
  }, [highlighter, path, revision, language, shown]);
  const numbers = useMemo(() => (shown === null ? null : lineNumbersOf(shown)), [shown]);

  let body;
  if (error) body = <ViewerError message={error} />;
  else if (text === null) body = <LinesSkeleton label="正在加载文件" dark />;
  else if (editing) {
    body = (
      <CodeEditor
        path={path}
        revision={revision}
        text={text}
        onDone={(saved) => {
          if (saved !== null) show(saved);
          setEditing(false);
        }}
      />
    );
  } else {
    body = (
      // The code scrolls on its own: the keyboard reaches it to scroll with the arrows.
      <div tabIndex={0} role="region" aria-label="代码" className="flex min-h-0 flex-1 overflow-auto font-mono text-[12.5px] leading-[1.6]">
        {numbers !== null && (
          <pre aria-hidden className="select-none py-3 pl-3 pr-3 text-right text-[#6f6a63]" data-line-numbers="">
            {numbers}
          </pre>
        )}
        <pre className="min-w-0 flex-1 py-3 pr-4 pl-3">
          {/* The region around it scrolls, not the highlighter's own block. */}
          <code className={`hljs language-${language} !overflow-visible`} dangerouslySetInnerHTML={{ __html: html }} />
        </pre>
      </div>
    );
  }

  return (
    <section aria-label={path} className="korvel-code-viewer flex h-full min-h-0 flex-col bg-[#1c1b19] text-[#e6e1d9]" data-code-viewer="">
      <header className="flex h-9 shrink-0 items-center gap-2 border-b border-white/10 px-3">
        <span className="font-mono text-[11px] tracking-wide text-[#9d978e]">{language.toUpperCase()}</span>
        {text !== null && !editing && (
          <div className="ml-auto flex gap-1">
            {!readOnly && (
              <button type="button" className={HEADER_BUTTON} onClick={() => setEditing(true)}>
                编辑
              </button>
            )}
            <button type="button" className={HEADER_BUTTON} onClick={() => copy(text)}>
              {copied ? "已复制" : "复制"}
            </button>
          </div>
        )}
      </header>
      {body}
    </section>
  );
}
