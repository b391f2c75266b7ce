import type { Config } from "tailwindcss";

const token = (name: string) => `var(--${name})`;

// Utility names map one to one onto the design tokens: text-ink-3 is --ink-3,
// bg-bg-hover is --bg-hover, rounded-md is --radius-md, shadow-sm is --shadow-sm.
export default {
  // dark: styles follow the app's applied theme (the root's data-theme), which also carries the
  // system's scheme when the mode is "system".
  darkMode: ["selector", '[data-theme="dark"]'],
  content: ["./index.html", "./src/**/*.{ts,tsx}"],
  future: {
    hoverOnlyWhenSupported: true,
  },
  theme: {
    extend: {
      colors: {
        bg: {
          DEFAULT: token("bg"),
          elev: token("bg-elev"),
          modal: token("bg-modal"),
          sunk: token("bg-sunk"),
          solid: token("bg-solid"),
          "sunk-solid": token("bg-sunk-solid"),
          hover: token("bg-hover"),
          active: token("bg-active"),
        },
        ink: {
          DEFAULT: token("ink"),
          2: token("ink-2"),
          3: token("ink-3"),
          4: token("ink-4"),
          5: token("ink-5"),
        },
        border: {
          DEFAULT: token("border"),
          strong: token("border-strong"),
          hairline: token("border-hairline"),
        },
        accent: {
          DEFAULT: token("accent"),
          soft: token("accent-soft"),
          ink: token("accent-ink"),
        },
        ok: token("ok"),
        warn: token("warn"),
        err: token("err"),
        surface: { DEFAULT: token("surface"), 2: token("surface-2") },
      },
      borderColor: {
        DEFAULT: token("border"),
      },
      borderRadius: {
        xs: token("radius-xs"),
        sm: token("radius-sm"),
        md: token("radius-md"),
        lg: token("radius-lg"),
        xl: token("radius-xl"),
      },
      boxShadow: {
        sm: token("shadow-sm"),
        md: token("shadow-md"),
        lg: token("shadow-lg"),
      },
      fontFamily: {
        sans: token("sans"),
        mono: token("mono"),
      },
      transitionTimingFunction: {
        out: token("ease-out"),
        "out-cubic": token("ease-out-cubic"),
        "in-out": token("ease-in-out"),
      },
      keyframes: {
        "overlay-in": { from: { opacity: "0" }, to: { opacity: "1" } },
        "overlay-out": { from: { opacity: "1" }, to: { opacity: "0" } },
        "dialog-in": {
          from: { opacity: "0", transform: "translate(-50%, calc(-50% + 8px)) scale(0.97)" },
          to: { opacity: "1", transform: "translate(-50%, -50%) scale(1)" },
        },
        "dialog-out": {
          from: { opacity: "1", transform: "translate(-50%, -50%) scale(1)" },
          to: { opacity: "0", transform: "translate(-50%, -50%) scale(0.98)" },
        },
      },
      animation: {
        "overlay-in": "overlay-in 0.15s ease-out both",
        "overlay-out": "overlay-out 0.15s ease-in both",
        "dialog-in": "dialog-in 0.16s cubic-bezier(0.23, 1, 0.32, 1) both",
        "dialog-out": "dialog-out 0.16s cubic-bezier(0.23, 1, 0.32, 1) both",
      },
    },
  },
  plugins: [],
} satisfies Config;
