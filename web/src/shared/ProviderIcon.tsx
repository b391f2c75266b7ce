import { cn } from "./cn";
import { providerBrand, providerBrandTitles, providerLetter } from "./providerBrand";
import { providerLogos } from "./providerLogos";

export interface ProviderIconProps {
  id: string;
  name?: string;
  /** Pixels; the badge is square. */
  size?: number;
  /** The logo alone, without the badge's frame. */
  plain?: boolean;
  className?: string;
}

/** The small logo of a model provider, or a letter badge when its brand is unknown. */
export function ProviderIcon({ id, name, size = 22, plain = false, className }: ProviderIconProps) {
  const brand = providerBrand(id, name);
  const box = { width: size, height: size };

  if (brand) {
    const title = providerBrandTitles[brand];
    const logoSize = plain ? size : Math.round(size * 0.62);
    const logo = (
      <img
        src={providerLogos[brand]}
        alt={title}
        draggable={false}
        width={logoSize}
        height={logoSize}
        className={cn("block shrink-0 select-none", plain && className)}
      />
    );
    if (plain) return logo;
    return (
      <span
        title={title}
        style={box}
        className={cn("inline-flex shrink-0 items-center justify-center rounded-md border border-border bg-bg shadow-sm", className)}
      >
        {logo}
      </span>
    );
  }

  return (
    <span
      title={name || id}
      style={{ ...box, fontSize: size * 0.46 }}
      className={cn(
        "inline-flex shrink-0 items-center justify-center rounded-md bg-black font-semibold leading-none text-white",
        !plain && "border border-border shadow-sm",
        className,
      )}
    >
      {providerLetter(id, name)}
    </span>
  );
}
