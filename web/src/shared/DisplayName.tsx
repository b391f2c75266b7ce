import { namePieces, withVisibleControls } from "./bidiMarks";

const MARK = "mx-px inline-block rounded-xs border border-warn px-0.5 align-baseline font-mono text-[0.75em] leading-none text-warn";

/**
 * A name as the user should read it, whatever its characters: isolated from the text around it
 * (a name written right to left keeps its neighbours in place), with each bidirectional control
 * in it shown as a mark rather than reordering the rest. With `withTooltip` the name is its tooltip too.
 */
export function DisplayName({ name, className, withTooltip = false }: { name: string; className?: string; withTooltip?: boolean }) {
  return (
    <bdi className={className} title={withTooltip ? withVisibleControls(name) : undefined} data-display-name="">
      {namePieces(name).map((piece, index) =>
        "mark" in piece ? (
          <span key={index} className={MARK} title={`方向控制字符 ${piece.mark}`} data-bidi-mark="">
            {piece.mark}
          </span>
        ) : (
          piece.text
        ),
      )}
    </bdi>
  );
}
