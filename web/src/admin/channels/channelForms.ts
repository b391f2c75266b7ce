// The credential forms of the app-based platforms: their fields in order, in rows.

import type { ChannelType } from "./channelModel";

export interface FormField {
  key: string;
  label: string;
  placeholder: string;
  required?: boolean;
  secret?: boolean;
}

export interface FormSpec {
  namePlaceholder: string;
  /** Each row holds one field or two side by side. */
  rows: FormField[][];
}

export const FORMS: Readonly<Partial<Record<ChannelType, FormSpec>>> = {
  wecom: {
    namePlaceholder: "例如：企业微信机器人",
    rows: [
      [{ key: "corp_id", label: "企业 ID (Corp ID)", placeholder: "企业微信的企业 ID（ww 开头）", required: true }],
      [
        { key: "agent_id", label: "应用 ID (Agent ID)", placeholder: "应用 AgentId（数字）", required: true },
        { key: "token", label: "Token", placeholder: "回调 Token，未配置回调可留空", secret: true },
      ],
      [{ key: "secret", label: "Secret", placeholder: "应用 Secret", required: true, secret: true }],
      [{ key: "encoding_aes_key", label: "Encoding AES Key (可选)", placeholder: "EncodingAESKey，43 位（可选）", secret: true }],
    ],
  },
  dingtalk: {
    namePlaceholder: "例如：钉钉单聊机器人",
    rows: [
      [{ key: "app_key", label: "App Key", placeholder: "钉钉应用 AppKey", required: true }],
      [{ key: "app_secret", label: "App Secret", placeholder: "应用 App Secret", required: true, secret: true }],
      [{ key: "robot_code", label: "Robot Code", placeholder: "机器人 RobotCode", required: true }],
    ],
  },
  feishu: {
    namePlaceholder: "例如：飞书自定义助理",
    rows: [
      [{ key: "app_id", label: "App ID", placeholder: "飞书应用 App ID（cli_ 开头）", required: true }],
      [{ key: "app_secret", label: "App Secret", placeholder: "应用 App Secret", required: true, secret: true }],
      [
        { key: "encrypt_key", label: "Encrypt Key (可选)", placeholder: "Encrypt Key（可选）", secret: true },
        { key: "verification_token", label: "Verification Token (可选)", placeholder: "Verification Token（可选）", secret: true },
      ],
    ],
  },
};
